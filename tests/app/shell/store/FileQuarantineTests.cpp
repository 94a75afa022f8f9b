/*
 * Tests FileQuarantine against FakeStorePlatform. The cases cover its temporary and quarantine
 * names, how it sorts exceptions into I/O failures and corrupt data, strict JSON parsing, text
 * read behind byte order marks, retries with growing pauses, quarantine moves, and removal of
 * temporaries left by processes that are gone. The fixture's ErrorLog writes error.log in the data
 * folder, and tests drain its queue before reading that file. Recorded sleeps show the backoff
 * without any real waiting.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/shell/store/FileQuarantine.h"
#include "app/shell/store/StoreErrors.h"
#include "engine/core/Json.h"
#include "engine/core/Utf.h"
#include "tests/app/shell/store/FakeStorePlatform.h"

namespace varlune::shell {
namespace {

using testing::FakeStorePlatform;
using namespace std::chrono_literals;

const std::u16string kFolder = u"C:\\Data";
const std::u16string kConfig = kFolder + u"\\config.json";

class FileQuarantineTest : public ::testing::Test {
  protected:
    // Gives an empty string before any log exists, so find simply reports no match.
    std::string LogText() const { return platform.FileText(kFolder + u"\\error.log").value_or(""); }

    // Members initialise in declaration order, so the platform exists before the log and the
    // quarantine that take it.
    FakeStorePlatform platform;
    ErrorLog log{platform, kFolder};
    FileQuarantine quarantine{platform, log};
};

TEST(FileQuarantineNames, TemporaryAndQuarantinedNames) {
    // The temporary name is the target followed by the process id and ".tmp".
    EXPECT_EQ(FileQuarantine::TemporaryPath(kConfig, 4120), kConfig + u".4120.tmp");
    // The quarantine name carries the local time to the second; the milliseconds field does not
    // appear.
    EXPECT_EQ(FileQuarantine::QuarantineName(kConfig, LocalTime{2025, 3, 1, 14, 5, 9, 999}),
              kConfig + u".illisible-20250301-140509");
}

TEST(FileQuarantineClasses, IoFailureCorruptDataAndVanishedFile) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        bool io;
        bool corrupt;
    };
    // A file or folder that is not found counts as neither an I/O failure nor corrupt data, which
    // matches the missing-file read below that is not retried.
    const std::vector<Case> cases = {
        {"access refused", std::make_exception_ptr(FileError(FileErrorKind::AccessDenied, "")),
         true, false},
        {"sharing violation",
         std::make_exception_ptr(FileError(FileErrorKind::SharingViolation, "")), true, false},
        {"other I/O error", std::make_exception_ptr(FileError(FileErrorKind::IoError, "")), true,
         false},
        {"file not found", std::make_exception_ptr(FileError(FileErrorKind::FileNotFound, "")),
         false, false},
        {"folder not found", std::make_exception_ptr(FileError(FileErrorKind::FolderNotFound, "")),
         false, false},
        {"corrupt data", std::make_exception_ptr(CorruptDataError("")), false, true},
        {"parser error",
         std::make_exception_ptr(json::JsonParseError(json::JsonParseError::Reason::Syntax, 0, "")),
         false, true},
        {"something else", std::make_exception_ptr(InvalidOperationError("")), false, false},
    };
    for (const auto& c : cases) {
        try {
            // Rethrown so each error can be caught as std::exception, the type the classifiers
            // take.
            std::rethrow_exception(c.error);
        } catch (const std::exception& e) {
            EXPECT_EQ(FileQuarantine::IsIoFailure(e), c.io) << c.name;
            EXPECT_EQ(FileQuarantine::IsCorruptData(e), c.corrupt) << c.name;
        }
    }
}

TEST(FileQuarantineParse, StrictJsonWithLoneSurrogatesAsCorrupt) {
    struct Case {
        std::string text;
        bool corrupt;
    };
    // An escaped surrogate pair is accepted, while a lone high or low surrogate is rejected in a
    // value or in a name. A trailing comma or comment is rejected too, and nesting of 64 levels
    // passes while 65 fails.
    const std::vector<Case> cases = {
        {R"({"a":"\uD83D\uDE00","a":1})",
         false},  // a pair is one character; repeated names allowed
        {R"({"a":"\uD800"})", true},
        {R"({"\uDC00":1})", true},
        {R"({"a":1,})", true},
        {R"({"a":1} // note)", true},
        {std::string(64, '[') + std::string(64, ']'), false},
        {std::string(65, '[') + std::string(65, ']'), true},
    };
    for (const auto& c : cases) {
        bool threw = false;
        try {
            FileQuarantine::ParseStrict(c.text);
        } catch (const CorruptDataError&) {
            threw = true;
        }
        EXPECT_EQ(threw, c.corrupt) << c.text;
    }
    try {
        // Beyond the type, the message must equal a fixed text and the detail must not be empty.
        FileQuarantine::ParseStrict(R"(["\uD800"])");
        FAIL();
    } catch (const CorruptDataError& e) {
        EXPECT_STREQ(e.what(), "Cha\xC3\xAEne illisible (demi-caract\xC3\xA8re isol\xC3\xA9).");
        EXPECT_FALSE(e.Detail().empty());
    }
}

TEST_F(FileQuarantineTest, ReadsByteOrderMarksAsTheSameText) {
    platform.PutFile(kConfig, "\xEF\xBB\xBF{\"a\":\"\xC3\xA9\"}");
    // The same text as UTF-16 little-endian behind its byte order mark. The length of 20 is given
    // because the literal holds zero bytes that would otherwise end the string.
    platform.PutFile(kConfig + u"2", std::string("\xFF\xFE{\0\"\0a\0\"\0:\0\"\0\xE9\0\"\0}\0", 20));
    EXPECT_EQ(quarantine.ReadAllText(kConfig), "{\"a\":\"\xC3\xA9\"}");
    EXPECT_EQ(quarantine.ReadAllText(kConfig + u"2"), "{\"a\":\"\xC3\xA9\"}");
}

TEST_F(FileQuarantineTest, RetriesIoFailuresOnlyThreeTimes) {
    platform.PutFile(kConfig, "{}");
    // Three failures, then success: the pauses double, 50, 100 and 200 ms.
    platform.FailNext(FakeStorePlatform::Op::Read, 3, FileErrorKind::SharingViolation);
    EXPECT_EQ(quarantine.ReadAllText(kConfig), "{}");
    EXPECT_EQ(platform.Sleeps(), (std::vector{50ms, 100ms, 200ms}));

    // Four failures outlast the three retries: three more pauses, six in all, and the fourth
    // attempt's error escapes.
    platform.FailNext(FakeStorePlatform::Op::Read, 4, FileErrorKind::AccessDenied);
    EXPECT_THROW(quarantine.ReadAllText(kConfig), FileError);
    EXPECT_EQ(platform.Sleeps().size(), 6u);

    EXPECT_THROW(quarantine.ReadAllText(kFolder + u"\\missing.json"), FileError);
    EXPECT_EQ(platform.Sleeps().size(), 6u);  // a vanished file is not retried
}

TEST_F(FileQuarantineTest, SecondQuarantineInTheSameSecondFailsAndLeavesTheFile) {
    platform.PutFile(kConfig, "{");
    // The fake clock never moves, so a second quarantine computes the same name. RenameFile then
    // refuses the existing target, Quarantine returns nothing, and the failure is logged.
    const auto moved = quarantine.Quarantine(kConfig, "ConfigManager.Quarantine");
    ASSERT_TRUE(moved);
    EXPECT_EQ(*moved, kConfig + u".illisible-20250301-140509");
    EXPECT_EQ(platform.FileText(*moved), "{");

    platform.PutFile(kConfig, "[");
    EXPECT_FALSE(quarantine.Quarantine(kConfig, "ConfigManager.Quarantine"));
    EXPECT_EQ(platform.FileText(kConfig), "[");
    log.DrainLogQueue();
    EXPECT_NE(LogText().find("] ConfigManager.Quarantine: IOException: "), std::string::npos)
        << LogText();
}

TEST_F(FileQuarantineTest, RemovesOnlyTemporariesOfProcessesThatNoLongerRun) {
    // 200 carries this program's name in another case, so it counts as a running instance; 300
    // cannot be inspected and is kept.
    platform.SetCurrentProcess(4120, u"Varlune");
    platform.SetProcess(100, ProcessState::Running, u"notepad");
    platform.SetProcess(200, ProcessState::Running, u"VARLUNE");
    platform.SetProcess(300, ProcessState::Inaccessible);
    struct Case {
        std::u16string name;
        bool removed;
    };
    const std::vector<Case> cases = {
        {u"config.json.100.tmp", true},    // another program's id
        {u"config.json.200.tmp", false},   // a running instance of this program
        {u"config.json.300.tmp", false},   // cannot be inspected
        {u"config.json.400.tmp", true},    // no such process
        {u"CONFIG.JSON.500.TMP", true},    // names compare ignoring case
        {u"config.json.4120.tmp", false},  // this process
        {u"config.json.abc.tmp", false},  {u"config.json.-5.tmp", false},
        {u"config.json.+5.tmp", false},   {u"config.json. 5.tmp", false},
        {u"config.json..tmp", false},     {u"usage-stats.json.400.tmp", false},
        {u"config.json.400.bak", false},
    };
    for (const auto& c : cases) {
        platform.PutFile(kFolder + u"\\" + c.name, "x");
    }
    // The first delete of the .100.tmp file fails once, so only the second cleanup run removes it.
    platform.FailNext(FakeStorePlatform::Op::Delete, 1, FileErrorKind::SharingViolation,
                      u".100.tmp");
    quarantine.RemoveOrphanTemps(kConfig);
    EXPECT_TRUE(
        platform.FileExists(kFolder + u"\\config.json.100.tmp"));  // locked: tried next time
    quarantine.RemoveOrphanTemps(kConfig);
    for (const auto& c : cases) {
        EXPECT_EQ(platform.FileExists(kFolder + u"\\" + c.name), !c.removed) << Utf16ToUtf8(c.name);
    }
}

TEST_F(FileQuarantineTest, ListingFailureIsLogged) {
    platform.PutFile(kConfig, "{}");
    // A listing refused once is caught and logged under the AccessDenied label rather than thrown.
    platform.FailNext(FakeStorePlatform::Op::List, 1, FileErrorKind::AccessDenied);
    quarantine.RemoveOrphanTemps(kConfig);
    log.DrainLogQueue();
    EXPECT_NE(LogText().find("] FileQuarantine.RemoveOrphanTemps: UnauthorizedAccessException: "),
              std::string::npos);
}

}  // namespace
}  // namespace varlune::shell
