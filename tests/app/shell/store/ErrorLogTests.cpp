/*
 * Tests ErrorLog at two levels: the static formatting functions, and log instances running against
 * FakeStorePlatform. The fake keeps files in memory, records sleeps, injects failures and chooses
 * how background work runs. The formatting cases fix how Windows profile folders are masked, how
 * text is cut to a single line of 200 UTF-16 units without splitting a surrogate pair, and which
 * exception type names appear in the log. The instance tests queue lines and then flush them,
 * either with DrainLogQueue or through the platform's work modes. They then read the file back to
 * check line order, the target folder, retries, size-based rotation, and the fatal and immediate
 * write paths.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

#include "app/shell/store/ErrorLog.h"
#include "app/shell/store/StoreErrors.h"
#include "engine/core/Utf.h"
#include "tests/app/shell/store/FakeStorePlatform.h"

namespace varlune::shell {
namespace {

using testing::FakeStorePlatform;
using namespace std::chrono_literals;

const std::u16string kFolder = u"C:\\Program Files\\Varlune";
const std::u16string kLog = kFolder + u"\\error.log";
const std::u16string kOldLog = kFolder + u"\\error.log.old";

// Sends a plain exception through the pointer overload of DescribeException and converts the
// UTF-16 result to UTF-8, so it can be compared with the std::string expectations.
std::string Describe(const std::exception& e) {
    return Utf16ToUtf8(ErrorLog::DescribeException(&e));
}

TEST(ErrorLogFormat, DescribesExceptionsWithTypeNameMaskedAndCut) {
    const std::string a180(180, 'a');
    const std::string a300(300, 'a');
    struct Case {
        const char* name;
        std::string message;
        std::string expected;
    };
    // Every message is wrapped in an IoError FileError, so each expectation carries the
    // IOException prefix. Masking needs a drive letter, a colon, a Users segment, a nonempty name
    // and a backslash after that name; remove any one of these and the text passes through
    // unchanged.
    const std::vector<Case> cases = {
        {"user folder masked", "Access to C:\\Users\\anne\\AppData\\x.json failed",
         "Access to <UserDir>\\AppData\\x.json failed"},
        {"two user folders", "D:\\Users\\a\\1 E:\\Users\\b\\2", "<UserDir>\\1 <UserDir>\\2"},
        {"no backslash after the name", "C:\\Users\\anne", "C:\\Users\\anne"},
        {"empty name", "C:\\Users\\\\x", "C:\\Users\\\\x"},
        {"no drive letter", "1:\\Users\\anne\\x \\Users\\anne\\x",
         "1:\\Users\\anne\\x \\Users\\anne\\x"},
        {"forward slashes are not a Windows profile path", "C:/Users/anne/x", "C:/Users/anne/x"},
        {"first line only", "first line\nsecond line", "first line"},
        {"cut at 200", a300, std::string(200, 'a') + "\xE2\x80\xA6"},
        {"exactly 200 kept", std::string(200, 'b'), std::string(200, 'b')},
        // 180 characters, then a user folder whose name would straddle the cut: masking first
        // leaves no part of the name.
        {"masked before the cut", a180 + "C:\\Users\\averyveryverylongusername\\f",
         a180 + "<UserDir>\\f"},
        {"masked, then cut", a300 + "C:\\Users\\anne\\", std::string(200, 'a') + "\xE2\x80\xA6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Describe(FileError(FileErrorKind::IoError, c.message)),
                  "IOException: " + c.expected)
            << c.name;
    }
}

// Windows paths ignore case, and Wine spells its own profile folder in lower case.
TEST(ErrorLogFormat, MasksUserFoldersWhateverTheCase) {
    // The drive letter and the Users segment are matched without regard to case, so every spelling
    // here must produce the same masked text.
    const char* const spellings[] = {
        "C:\\Users\\", "c:\\Users\\", "C:\\users\\", "c:\\users\\", "Z:\\USERS\\", "d:\\uSeRs\\",
    };
    for (const std::string spelling : spellings) {
        EXPECT_EQ(Describe(FileError(FileErrorKind::IoError, "open " + spelling + "anne\\x.json")),
                  "IOException: open <UserDir>\\x.json")
            << spelling;
    }
}

// The cut after masking keeps a surrogate pair whole, whether the mask shortened the text
// to the cut or not.
TEST(ErrorLogFormat, CutAfterMaskingKeepsSurrogatePairsWhole) {
    const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E, two UTF-16 units
    const std::string ellipsis = "\xE2\x80\xA6";
    struct Case {
        const char* name;
        std::string message;
        std::string expected;
    };
    // The masked prefix is 10 UTF-16 units. With 189 a's the text reaches 199 units, so the pair
    // would take units 200 and 201; it is dropped whole. With 188 a's the pair takes units 199 and
    // 200 and stays, and only the tail is cut. When nothing follows the pair, the text is exactly
    // 200 units and gets no ellipsis.
    const std::vector<Case> cases = {
        {"pair across the cut", "c:\\users\\anne\\" + std::string(189, 'a') + clef + "tail",
         "<UserDir>\\" + std::string(189, 'a') + ellipsis},
        {"pair just before the cut", "C:\\USERS\\anne\\" + std::string(188, 'a') + clef + "tail",
         "<UserDir>\\" + std::string(188, 'a') + clef + ellipsis},
        {"pair ending at 200", "c:\\Users\\anne\\" + std::string(188, 'a') + clef,
         "<UserDir>\\" + std::string(188, 'a') + clef},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Describe(FileError(FileErrorKind::IoError, c.message)),
                  "IOException: " + c.expected)
            << c.name;
    }
}

TEST(ErrorLogFormat, NamesErrorKindsLikeTheLogAlwaysHas) {
    struct Case {
        std::exception_ptr error;
        std::string expected;
    };
    // AlreadyExists and SharingViolation both fall back to IOException, and any other
    // std::exception becomes plain Exception. A null exception_ptr prints null.
    const std::vector<Case> cases = {
        {std::make_exception_ptr(FileError(FileErrorKind::FileNotFound, "m")),
         "FileNotFoundException: m"},
        {std::make_exception_ptr(FileError(FileErrorKind::FolderNotFound, "m")),
         "DirectoryNotFoundException: m"},
        {std::make_exception_ptr(FileError(FileErrorKind::AccessDenied, "m")),
         "UnauthorizedAccessException: m"},
        {std::make_exception_ptr(FileError(FileErrorKind::SharingViolation, "m")),
         "IOException: m"},
        {std::make_exception_ptr(FileError(FileErrorKind::AlreadyExists, "m")), "IOException: m"},
        {std::make_exception_ptr(CorruptDataError("m")), "JsonException: m"},
        {std::make_exception_ptr(InvalidOperationError("m")), "InvalidOperationException: m"},
        {std::make_exception_ptr(std::invalid_argument("m")), "ArgumentException: m"},
        {std::make_exception_ptr(std::runtime_error("m")), "Exception: m"},
        {nullptr, "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16ToUtf8(ErrorLog::DescribeException(c.error)), c.expected);
    }
    // The cast selects the pointer overload, since a bare nullptr would also convert to
    // std::exception_ptr.
    EXPECT_EQ(Utf16ToUtf8(ErrorLog::DescribeException(static_cast<const std::exception*>(nullptr))),
              "null");
}

TEST(ErrorLogFormat, LineIsOneLineWithSortableTime) {
    const LocalTime time{2025, 3, 1, 14, 5, 9, 0};
    EXPECT_EQ(ErrorLog::FormatLine(time, "ConfigManager.Save", u"IOException: disk full"),
              "[2025-03-01T14:05:09] ConfigManager.Save: IOException: disk full\n");
    // CR, LF, tab, U+2028 and U+0085 each become one space, in the tag as well as the message. CR
    // LF therefore gives two spaces, and an embedded line break cannot start a new log line.
    EXPECT_EQ(ErrorLog::FormatLine(time, "Tag\r\nInjected", u"a\r\nb\tc\u2028d\u0085e"),
              "[2025-03-01T14:05:09] Tag  Injected: a  b c d e\n");
    EXPECT_EQ(ErrorLog::FormatFatalLine(time, u"Exception: boom"),
              "[2025-03-01T14:05:09] FATAL: Exception: boom\n");
}

// LogText reads error.log in the starting folder and treats a missing file as empty text. Each
// test gets a fresh platform.
class ErrorLogTest : public ::testing::Test {
  protected:
    std::string LogText() const { return platform.FileText(kLog).value_or(""); }

    FakeStorePlatform platform;
};

// Each line is bound to the folder that was current when it was queued. The third line is queued
// after SetDataFolder, so it lands in D:\Other even though one DrainLogQueue call writes all three
// lines.
TEST_F(ErrorLogTest, WritesLinesInQueueOrderToTheFolderCurrentWhenQueued) {
    ErrorLog log(platform, kFolder);
    log.LogMessage("First", u"1");
    log.LogError("Second", FileError(FileErrorKind::AccessDenied, "denied"));
    log.SetDataFolder(u"D:\\Other");
    log.LogMessage("Third", "3");
    log.DrainLogQueue();
    EXPECT_EQ(LogText(),
              "[2025-03-01T14:05:09] First: 1\n"
              "[2025-03-01T14:05:09] Second: UnauthorizedAccessException: denied\n");
    EXPECT_EQ(platform.FileText(u"D:\\Other\\error.log").value_or(""),
              "[2025-03-01T14:05:09] Third: 3\n");
}

// A plain message leaves errorSeen false. Only LogError sets it, and it records the platform's UTC
// clock after Advance, not the local time printed in the lines.
TEST_F(ErrorLogTest, RecordsWhetherAndWhenAnErrorWasLogged) {
    ErrorLog log(platform, kFolder);
    log.LogMessage("Info", u"not an error");
    EXPECT_FALSE(log.GetLastErrorInfo().errorSeen);
    platform.Advance(5s);
    log.LogError("Failure", std::runtime_error("x"));
    const auto info = log.GetLastErrorInfo();
    EXPECT_TRUE(info.errorSeen);
    EXPECT_EQ(info.lastErrorTime, platform.UtcNow());
}

TEST_F(ErrorLogTest, BusyFileIsRetriedTwentyTimesPerPassThenLinesAreDropped) {
    // Deferred mode holds background work until RunPendingWork, so the drain runs at a known
    // point. Twenty 10 ms sleeps for two lines show that the retry budget belongs to the pass, not
    // to each line. Both lines are then dropped, not requeued. After unlocking, LogMessageNow
    // writes at once.
    platform.SetWorkMode(FakeStorePlatform::WorkMode::Deferred);
    ErrorLog log(platform, kFolder);
    platform.PutFile(kLog, "");
    platform.Lock(kLog);
    log.LogMessage("A", u"1");
    log.LogMessage("B", u"2");
    platform.RunPendingWork();  // one background drain, one pass
    EXPECT_EQ(platform.Sleeps(), std::vector<std::chrono::milliseconds>(20, 10ms));
    EXPECT_EQ(LogText(), "");
    platform.Unlock(kLog);
    log.LogMessageNow("C", u"3");
    EXPECT_EQ(LogText(), "[2025-03-01T14:05:09] C: 3\n");
    platform.RunPendingWork();
}

TEST_F(ErrorLogTest, OtherFailuresDropTheLineAtOnce) {
    ErrorLog log(platform, kFolder);
    // An AccessDenied append is not retried: no sleeps are recorded, only line A is lost, and the
    // next line is written normally.
    platform.FailNext(FakeStorePlatform::Op::Append, 1, FileErrorKind::AccessDenied);
    log.LogMessage("A", u"lost");
    log.LogMessage("B", u"kept");
    log.DrainLogQueue();
    EXPECT_TRUE(platform.Sleeps().empty());
    EXPECT_EQ(LogText(), "[2025-03-01T14:05:09] B: kept\n");
}

TEST_F(ErrorLogTest, StartupRotationMovesALogOfFiveMebibytesOverTheOldOne) {
    struct Case {
        std::size_t size;
        bool rotated;
    };
    // 5,242,880 bytes is 5 MiB. A log of exactly that size is moved over error.log.old and
    // replaces its 5-byte content; one byte less leaves both files untouched. Each case uses its
    // own fake disk.
    for (const auto& c : {Case{5'242'880, true}, Case{5'242'879, false}}) {
        FakeStorePlatform disk;
        disk.PutFile(kLog, std::string(c.size, 'x'));
        disk.PutFile(kOldLog, "older");
        ErrorLog log(disk, kFolder);
        log.RotateLogAtStartup();
        EXPECT_EQ(disk.FileExists(kLog), !c.rotated) << c.size;
        EXPECT_EQ(disk.FileSize(kOldLog), c.rotated ? static_cast<std::int64_t>(c.size) : 5)
            << c.size;
    }
}

// With 36-byte lines and a threshold of 100, the third append reaches 108 bytes and tries to
// rotate. That move fails, and a step of 60 puts the next attempt at 108 + 60 = 168. The file
// reaches 144 bytes, still below that, and 180 bytes, which meets it, so all 180 bytes move to the
// old log and the next line starts a new error.log.
TEST_F(ErrorLogTest, RotatesWhileRunningAndRetriesAFailedRotationLater) {
    ErrorLogOptions options;
    options.rotationThreshold = 100;
    options.failedRotationStep = 60;
    ErrorLog log(platform, kFolder, options);
    const std::string line = ErrorLog::FormatLine(platform.LocalNow(), "T", u"0123456789");
    // The sizes in the comments below depend on this exact length, so the assert stops the test if
    // the line format changes.
    ASSERT_EQ(line.size(), 36u);
    log.LogMessage("T", u"0123456789");
    log.LogMessage("T", u"0123456789");
    platform.FailNext(FakeStorePlatform::Op::Move, 1, FileErrorKind::SharingViolation);
    log.LogMessage("T", u"0123456789");  // 108 bytes: the rotation fails, next try at 168
    EXPECT_EQ(platform.FileSize(kLog), 108);
    log.LogMessage("T", u"0123456789");  // 144
    EXPECT_FALSE(platform.FileExists(kOldLog));
    log.LogMessage("T", u"0123456789");  // 180: rotated
    EXPECT_EQ(platform.FileSize(kOldLog), 180);
    EXPECT_FALSE(platform.FileExists(kLog));
    log.LogMessage("T", u"0123456789");
    EXPECT_EQ(platform.FileSize(kLog), 36);
}

// A one-time gate. std::latch is not used: its waits have missed their wake-up under the
// MinGW runtime here, hanging the test.
class Gate {
  public:
    void Open() {
        {
            // open_ is set under the mutex so a waiter cannot test it and then miss the
            // notification that follows.
            std::lock_guard guard(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        // The predicate makes Wait return at once if Open has already run, and it absorbs spurious
        // wake-ups.
        opened_.wait(lock, [&] { return open_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

TEST_F(ErrorLogTest, FatalLineIsWrittenWhileADrainHoldsTheLock) {
    // Thread mode runs the drain on a real thread. The hook stalls that drain in the middle of its
    // first append until release opens. LogFatal must give up waiting after fatalLockWait (20 ms)
    // and write its line itself, so the fatal line comes first in the file.
    platform.SetWorkMode(FakeStorePlatform::WorkMode::Thread);
    ErrorLogOptions options;
    options.fatalLockWait = 20ms;
    ErrorLog log(platform, kFolder, options);
    Gate drainStarted;
    Gate release;
    std::atomic<bool> first{true};
    platform.SetAppendHook([&](const std::u16string&) {
        // The exchange lets only the first append block; the fatal line's own append also passes
        // through this hook and must go straight through.
        if (first.exchange(false)) {
            drainStarted.Open();
            release.Wait();
        }
    });
    log.LogMessage("Slow", u"held");
    drainStarted.Wait();
    log.LogFatal(u"Exception: boom");
    EXPECT_EQ(LogText(), "[2025-03-01T14:05:09] FATAL: Exception: boom\n");
    release.Open();
    // Joining makes sure the released drain has finished before the final contents are checked.
    platform.JoinWorkThreads();
    EXPECT_EQ(LogText(),
              "[2025-03-01T14:05:09] FATAL: Exception: boom\n[2025-03-01T14:05:09] Slow: held\n");
}

TEST_F(ErrorLogTest, NowFormIsOnDiskBeforeItReturns) {
    platform.SetWorkMode(FakeStorePlatform::WorkMode::Thread);
    ErrorLog log(platform, kFolder);
    // The file is read back with no join even though a worker thread exists, so LogMessageNow must
    // have written the line before it returned.
    log.LogMessageNow("ConfigFinalWriteLost", u"failedWrites=4");
    EXPECT_EQ(LogText(), "[2025-03-01T14:05:09] ConfigFinalWriteLost: failedWrites=4\n");
}

TEST_F(ErrorLogTest, AfterShutdownLinesAreWrittenOnTheCallersThread) {
    platform.SetWorkMode(FakeStorePlatform::WorkMode::Thread);
    ErrorLog log(platform, kFolder);
    log.LogMessage("Before", u"1");
    // Shutdown flushes the queued line before it returns. After that, LogMessage no longer queues
    // but writes before returning, as the immediate read shows.
    log.Shutdown();
    EXPECT_EQ(LogText(), "[2025-03-01T14:05:09] Before: 1\n");
    log.LogMessage("After", u"2");
    EXPECT_EQ(LogText(), "[2025-03-01T14:05:09] Before: 1\n[2025-03-01T14:05:09] After: 2\n");
}

}  // namespace
}  // namespace varlune::shell
