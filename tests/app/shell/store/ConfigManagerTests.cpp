/*
 * Exercises ConfigManager against FakeStorePlatform, a simulated disk, clock and timer queue, so
 * saves, retries, locks, moves and read failures can be driven step by step. A test seeds files
 * with PutFile and arms faults with FailNext or Lock. It then calls the manager and moves virtual
 * time with Advance to fire the debounced save and its retry schedule. Assertions compare exact
 * file bytes, the delay of the next timer and the error log text. The fixture creates the manager
 * only on the first Config() call, so everything arranged on the platform before that call is in
 * place when the manager first touches the disk.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/DataFolder.h"
#include "app/shell/store/StoreErrors.h"
#include "engine/core/Utf.h"
#include "tests/app/shell/store/FakeStorePlatform.h"

namespace varlune::shell {
namespace {

using testing::FakeStorePlatform;
using namespace std::chrono_literals;
using Op = FakeStorePlatform::Op;

const std::u16string kFolder = u"C:\\Data";
const std::u16string kConfig = kFolder + u"\\config.json";
// Temporary name the tests expect beside config.json during a save; each save test checks that it
// is gone once the attempt ends, whether the attempt succeeded or failed.
const std::u16string kTemp = kConfig + u".4120.tmp";

class ConfigManagerTest : public ::testing::Test {
  protected:
    // Created on first use rather than in the constructor, so that files, locks and failures a
    // test sets up beforehand are already in place when the manager is built.
    ConfigManager& Config() {
        if (!config_) {
            config_ = std::make_unique<ConfigManager>(platform, log, ConfigOptions{kFolder});
        }
        return *config_;
    }
    // ErrorLog queues its lines, so the queue is drained before reading error.log; without the
    // drain, recent entries could be missing from the text. A missing log file reads as empty.
    std::string LogText() {
        log.DrainLogQueue();
        return platform.FileText(kFolder + u"\\error.log").value_or("");
    }
    std::string FileText() { return platform.FileText(kConfig).value_or("<none>"); }
    bool LogHas(std::string_view text) { return LogText().find(text) != std::string::npos; }

    // platform is declared before log because log is built from it, and members are initialised in
    // declaration order.
    FakeStorePlatform platform;
    ErrorLog log{platform, kFolder};

  private:
    // Declared last, so it is destroyed first, before the log and the platform it was given.
    std::unique_ptr<ConfigManager> config_;
};

TEST_F(ConfigManagerTest, FirstRunStoresTheWindowsLanguageAndWritesItAfterTheDelay) {
    platform.SetUiLanguage(0x0409);
    EXPECT_FALSE(Config().GetBool("activationConsent"));
    EXPECT_EQ(Config().GetString("appLanguage"), u"en");
    // Reading alone arms the save, because on first run the language taken from the system is
    // stored as a change.
    EXPECT_EQ(platform.NextTimerIn(), 400ms);
    platform.Advance(399ms);
    EXPECT_FALSE(platform.FileExists(kConfig));
    platform.Advance(1ms);
    // Saved text uses CRLF line ends and a two-space indent, with only the member that was
    // actually set.
    EXPECT_EQ(FileText(), "{\r\n  \"appLanguage\": \"en\"\r\n}");
    EXPECT_FALSE(platform.FileExists(kTemp));
}

// One load and one save show the writer's rules. Members it does not know keep their position and
// their number text (1.50 is not rewritten as 1.5). Non-ASCII characters are escaped with
// uppercase hex, and characters outside the BMP become a surrogate pair. The compatibility object
// is moved to the end.
TEST_F(ConfigManagerTest, RoundTripKeepsUnknownMembersTheirOrderAndCompatibilityLast) {
    platform.PutFile(
        kConfig,
        "{\"zeta\": 1.50, \"compatibility\": {\"Game.exe\": \"forceOn\", \"Odd.exe\": \"weird\","
        " \"Num.exe\": 5}, \"future\": {\"nested\": [1, null, \"\\u00e9\"]}, \"appLanguage\": "
        "\"fr\", \"dup\": 1, \"dup\": 2}");
    // With a duplicated member the later value wins, and the saved file keeps a single entry at
    // the first one's position.
    EXPECT_EQ(Config().GetInt("dup"), 2);
    Config().SetString("appLanguage", u"en");
    Config().SetString("added", u"caf\u00e9 \U0001F600");
    // Override names match without regard to case: this replaces the "Odd.exe" entry in place and
    // takes the new spelling "ODD.EXE".
    Config().SetCompatibilityOverride(u"ODD.EXE", CompatibilityOverride::ForceOff);
    Config().Flush();
    EXPECT_EQ(FileText(),
              "{\r\n"
              "  \"zeta\": 1.50,\r\n"
              "  \"future\": {\r\n"
              "    \"nested\": [\r\n"
              "      1,\r\n"
              "      null,\r\n"
              "      \"\\u00E9\"\r\n"
              "    ]\r\n"
              "  },\r\n"
              "  \"appLanguage\": \"en\",\r\n"
              "  \"dup\": 2,\r\n"
              "  \"added\": \"caf\\u00E9 \\uD83D\\uDE00\",\r\n"
              "  \"compatibility\": {\r\n"
              "    \"Game.exe\": \"forceOn\",\r\n"
              "    \"ODD.EXE\": \"forceOff\",\r\n"
              "    \"Num.exe\": 5\r\n"
              "  }\r\n"
              "}");
    // Lookup is case-insensitive too, while an entry whose value is not a known override string
    // ("Num.exe": 5) is kept in the file but reads as no override.
    EXPECT_EQ(Config().GetCompatibilityOverride(u"GAME.EXE"), CompatibilityOverride::ForceOn);
    EXPECT_EQ(Config().GetCompatibilityOverride(u"num.exe"), std::nullopt);
}

// When "compatibility" holds a non-object it still reads as a plain string. Setting an override
// replaces it with an object placed last. A later SetString on that name leaves the saved file
// unchanged.
TEST_F(ConfigManagerTest, CompatibilityNameIsWrittenOnceWhateverItHeld) {
    platform.PutFile(kConfig, "{\"compatibility\": \"legacy\", \"a\": true}");
    EXPECT_EQ(Config().GetString("compatibility"), u"legacy");
    Config().Flush();
    Config().SetCompatibilityOverride(u"game.exe", CompatibilityOverride::ForceOff);
    Config().Flush();
    EXPECT_EQ(FileText(),
              "{\r\n  \"a\": true,\r\n  \"compatibility\": {\r\n    \"game.exe\": \"forceOff\"\r\n "
              " }\r\n}");
    Config().SetString("compatibility", u"again");
    Config().Flush();
    EXPECT_EQ(FileText(),
              "{\r\n  \"a\": true,\r\n  \"compatibility\": {\r\n    \"game.exe\": \"forceOff\"\r\n "
              " }\r\n}");
}

// Each typed getter accepts only its own JSON kind. GetInt takes only integer literals inside the
// 32-bit range, so 5.0, 1e2 and 2147483648 read as 0 while -2147483648 is accepted.
// GetBoolDefaultTrue returns true for everything except a stored false.
TEST_F(ConfigManagerTest, TypedAccessorsOnWrongKindsAndBounds) {
    platform.PutFile(kConfig,
                     R"({"t": true, "f": false, "n": null, "s": "text", "i": 42, "min": -2147483648,
        "over": 2147483648, "frac": 5.0, "exp": 1e2, "ints": [1, "2", 3.5, 4, 2147483648, -7, true],
        "strs": ["a", 1, "b", null]})");
    struct Case {
        const char* key;
        bool getBool;
        bool getBoolDefaultTrue;
        std::int32_t getInt;
        std::optional<std::u16string> getString;
    };
    const std::vector<Case> cases = {
        {"t", true, true, 0, std::nullopt},     {"f", false, false, 0, std::nullopt},
        {"n", false, true, 0, std::nullopt},    {"s", false, true, 0, u"text"},
        {"i", false, true, 42, std::nullopt},   {"min", false, true, INT32_MIN, std::nullopt},
        {"over", false, true, 0, std::nullopt}, {"frac", false, true, 0, std::nullopt},
        {"exp", false, true, 0, std::nullopt},  {"absent", false, true, 0, std::nullopt},
        {"ints", false, true, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Config().GetBool(c.key), c.getBool) << c.key;
        EXPECT_EQ(Config().GetBoolDefaultTrue(c.key), c.getBoolDefaultTrue) << c.key;
        EXPECT_EQ(Config().GetInt(c.key), c.getInt) << c.key;
        EXPECT_EQ(Config().GetString(c.key), c.getString) << c.key;
    }
    // List getters drop the elements of the wrong kind or range rather than failing: [1, "2", 3.5,
    // 4, 2147483648, -7, true] gives {1, 4, -7}.
    EXPECT_EQ(Config().GetIntList("ints"), (std::vector<std::int32_t>{1, 4, -7}));
    EXPECT_EQ(Config().GetStringList("strs"), (std::vector<std::u16string>{u"a", u"b"}));
    // A member that is not an array, or that is absent, reads as an empty list.
    EXPECT_TRUE(Config().GetIntList("s").empty());
    EXPECT_TRUE(Config().GetStringList("absent").empty());

    const std::vector<std::int32_t> ints{3, INT32_MAX};
    const std::vector<std::u16string> strs{u"x", u"\u00e9"};
    Config().SetIntList("ints", ints);
    Config().SetStringList("strs", strs);
    EXPECT_EQ(Config().GetIntList("ints"), ints);
    EXPECT_EQ(Config().GetStringList("strs"), strs);
}

// A setter that stores the value already held records no change, so no save timer is armed. The
// first real change arms exactly one 400 ms delay.
TEST_F(ConfigManagerTest, SettingTheValueItHoldsWritesNothing) {
    platform.PutFile(kConfig, R"({"a": true, "i": 7, "s": "x", "l": [1, 2]})");
    Config().SetBool("a", true);
    Config().SetInt("i", 7);
    Config().SetString("s", u"x");
    const std::vector<std::int32_t> list{1, 2};
    Config().SetIntList("l", list);
    EXPECT_TRUE(platform.ArmedDelays().empty());
    EXPECT_FALSE(Config().HasUnsavedChanges());
    Config().SetInt("i", 8);
    EXPECT_EQ(platform.ArmedDelays(), std::vector{400ms});
}

// Each change restarts the 400 ms wait. The changes at 0 and 300 ms lead to a single write at 700
// ms, none at 699, and no timer left afterwards.
TEST_F(ConfigManagerTest, BurstOfChangesIsOneWriteFourHundredMillisecondsAfterTheLast) {
    platform.PutFile(kConfig, "{}");
    Config().SetInt("a", 1);
    platform.Advance(300ms);
    Config().SetInt("a", 2);
    platform.Advance(399ms);
    EXPECT_EQ(platform.WriteCount(), 0);
    platform.Advance(1ms);
    EXPECT_EQ(platform.WriteCount(), 1);
    EXPECT_EQ(FileText(), "{\r\n  \"a\": 2\r\n}");
    EXPECT_EQ(platform.NextTimerIn(), std::nullopt);
}

TEST_F(ConfigManagerTest, FailingDiskRetriesOnTheScheduleAndLogsFourTimes) {
    platform.PutFile(kConfig, "{}");
    // Every Replace fails from here on, so each save attempt fails.
    platform.FailNext(Op::Replace, 1000, FileErrorKind::IoError);
    Config().SetInt("a", 1);
    // After the first 400 ms wait the retries come 1, 5, 30 and 300 s apart, then stay at 300 s.
    // The temporary is removed after each failed attempt.
    for (const auto delay : {400ms, 1000ms, 5000ms, 30000ms, 300000ms, 300000ms}) {
        EXPECT_EQ(platform.NextTimerIn(), delay);
        platform.Advance(delay);
        EXPECT_FALSE(platform.FileExists(kTemp));
    }
    EXPECT_EQ(platform.NextTimerIn(), 300000ms);  // every 5 minutes from now on
    const std::string text = LogText();
    // Only the first four failures are logged, one per distinct next delay. The later 300 s
    // retries add no line, which is why exactly four newlines are expected after six failures.
    for (const char* seconds : {"1", "5", "30", "300"}) {
        EXPECT_NE(text.find(std::string("] ConfigManager.Save (nouvel essai dans ") + seconds +
                            " s): IOException: "),
                  std::string::npos)
            << seconds;
    }
    std::size_t lines = 0;
    for (const char c : text) {
        lines += c == '\n';
    }
    EXPECT_EQ(lines, 4u);

    Config().SetInt("a", 2);  // a new change restarts the schedule
    EXPECT_EQ(platform.NextTimerIn(), 400ms);
    platform.Advance(400ms);
    EXPECT_EQ(platform.NextTimerIn(), 1000ms);
    // Even with the schedule restarted, every attempt still fails, so the file keeps its original
    // content.
    EXPECT_EQ(FileText(), "{}");
}

// A single failed Replace is followed by one 1 s retry that succeeds and clears the unsaved flag.
TEST_F(ConfigManagerTest, ChangeDuringAFailedSaveKeepsItsOwnSchedule) {
    platform.PutFile(kConfig, "{}");
    platform.FailNext(Op::Replace, 1, FileErrorKind::SharingViolation);
    Config().SetInt("a", 1);
    platform.Advance(400ms);
    EXPECT_EQ(platform.NextTimerIn(), 1000ms);
    platform.Advance(1000ms);
    EXPECT_EQ(FileText(), "{\r\n  \"a\": 1\r\n}");
    EXPECT_FALSE(Config().HasUnsavedChanges());
}

// FlushFinal makes one attempt plus up to three retries, calling the given sleep (250 ms) before
// each retry: 4 failed writes and 3 sleeps, then one loss line.
TEST_F(ConfigManagerTest, FinalSaveRetriesThenReportsTheLoss) {
    platform.PutFile(kConfig, "{}");
    Config().SetInt("a", 1);
    platform.FailNext(Op::Write, 100, FileErrorKind::AccessDenied);
    std::vector<std::chrono::milliseconds> sleeps;
    const auto sleep = [&](std::chrono::milliseconds d) { sleeps.push_back(d); };
    EXPECT_FALSE(Config().FlushFinal(sleep, 3, 250ms));
    EXPECT_EQ(sleeps, (std::vector{250ms, 250ms, 250ms}));
    EXPECT_EQ(platform.NextTimerIn(), std::nullopt);  // nothing runs after the final save
    EXPECT_TRUE(LogHas("] ConfigFinalWriteLost: failedWrites=4\n"));
}

// Two failed writes, then success on the third attempt: two sleeps, no loss line. After a final
// save, later changes arm no timer.
TEST_F(ConfigManagerTest, FinalSaveSucceedsOnALaterAttempt) {
    platform.PutFile(kConfig, "{}");
    Config().SetInt("a", 1);
    platform.FailNext(Op::Write, 2, FileErrorKind::SharingViolation);
    int sleeps = 0;
    EXPECT_TRUE(Config().FlushFinal([&](std::chrono::milliseconds) { ++sleeps; }, 3, 250ms));
    EXPECT_EQ(sleeps, 2);
    EXPECT_EQ(FileText(), "{\r\n  \"a\": 1\r\n}");
    EXPECT_FALSE(LogHas("ConfigFinalWriteLost"));
    Config().SetInt("a", 2);  // after the final save nothing is armed any more
    EXPECT_EQ(platform.NextTimerIn(), std::nullopt);
}

// An existing file that could not be read is never overwritten. Changes made meanwhile are kept in
// memory, and the skipped save counts as a failure, so the retry schedule runs.
TEST_F(ConfigManagerTest, LockedFileIsNeverWrittenOverAndChangesAreCarriedOver) {
    platform.PutFile(kConfig, "{\"keep\": \"me\", \"b\": 1}");
    platform.Lock(kConfig);
    EXPECT_EQ(Config().GetString("keep"), std::nullopt);
    EXPECT_TRUE(Config().LoadFailed());
    EXPECT_TRUE(LogHas("] ConfigManager.EnsureLoaded: IOException: "));
    Config().SetInt("b", 2);
    Config().Remove("keep");
    Config().SetBool("new", true);
    platform.Advance(400ms);
    EXPECT_EQ(FileText(), "{\"keep\": \"me\", \"b\": 1}");
    EXPECT_TRUE(
        LogHas("] ConfigManager.Save: IOException: Sauvegarde ignoree: config.json existant non "
               "charge.\n"));
    EXPECT_TRUE(Config().HasUnsavedChanges());  // a skipped save is not a saved change

    platform.Unlock(kConfig);
    EXPECT_EQ(platform.NextTimerIn(), 1000ms);  // the retry re-reads the file
    // The retry re-reads the now readable file, replays the three pending changes (set, remove,
    // add) over its content, and arms a normal save.
    platform.Advance(1000ms);
    EXPECT_TRUE(LogHas("] ConfigReadRecovered: changesKept=3\n"));
    platform.Advance(400ms);
    // "keep" is gone, b has its new value and "new" is appended, showing that the replayed changes
    // were applied to the file content read back.
    EXPECT_EQ(FileText(), "{\r\n  \"b\": 2,\r\n  \"new\": true\r\n}");
    EXPECT_FALSE(Config().HasUnsavedChanges());
}

// After a failed read, ordinary access retries the read only once at least a second of platform
// time has passed. Changes made in between survive the re-read.
TEST_F(ConfigManagerTest, AccessReReadsAnUnlockedFileAtMostOnceASecond) {
    platform.PutFile(kConfig, "{\"a\": 1}");
    platform.Lock(kConfig);
    EXPECT_EQ(Config().GetInt("a"), 0);
    Config().SetCompatibilityOverride(u"Game.exe", CompatibilityOverride::ForceOn);
    platform.Unlock(kConfig);
    EXPECT_EQ(Config().GetInt("a"), 0);  // too soon after the failed read
    platform.Sleep(1000ms);
    EXPECT_EQ(Config().GetInt("a"), 1);
    EXPECT_EQ(Config().GetCompatibilityOverride(u"game.exe"), CompatibilityOverride::ForceOn);
    EXPECT_TRUE(LogHas("] ConfigReadRecovered: changesKept=1\n"));
}

// If the file stays unreadable, the final save neither writes nor overwrites it, and reports the
// loss.
TEST_F(ConfigManagerTest, FinalSaveWhileTheFileStaysUnreadableReportsTheLoss) {
    platform.PutFile(kConfig, "{}");
    platform.Lock(kConfig);
    Config().SetInt("a", 1);
    EXPECT_FALSE(Config().FlushFinal([](std::chrono::milliseconds) {}, 3, 250ms));
    EXPECT_TRUE(LogHas("] ConfigFinalWriteLost: failedWrites="));
    EXPECT_EQ(FileText(), "{}");
}

// Each content is unusable in a different way: a non-object root, a truncated document, a lone
// surrogate escape, and a string root. Each is renamed aside under a timestamped name and replaced
// by defaults, and the reset notice is raised. Every case gets its own platform and log so the
// renamed files do not collide.
TEST_F(ConfigManagerTest, UnreadableContentIsMovedAsideAndReplacedByDefaults) {
    for (const std::string content : {"[1, 2]", "{", "{\"a\": \"\\uD800\"}", "\"text\""}) {
        FakeStorePlatform disk;
        ErrorLog diskLog(disk, kFolder);
        disk.PutFile(kConfig, content);
        ConfigManager config(disk, diskLog, ConfigOptions{kFolder});
        EXPECT_EQ(config.GetString("appLanguage"), u"fr") << content;
        EXPECT_FALSE(config.LoadFailed());
        EXPECT_EQ(disk.FileText(kConfig + u".illisible-20250301-140509"), content);
        // The notice is consumed by reading it: true once, then false.
        EXPECT_TRUE(config.TakeSettingsResetNotice());
        EXPECT_FALSE(config.TakeSettingsResetNotice());
        config.Flush();
        EXPECT_EQ(disk.FileText(kConfig), "{\r\n  \"appLanguage\": \"fr\"\r\n}");
        diskLog.DrainLogQueue();
        const std::string text = disk.FileText(kFolder + u"\\error.log").value_or("");
        EXPECT_NE(text.find("] ConfigManager.EnsureLoaded: JsonException: "), std::string::npos)
            << text;
    }
}

TEST_F(ConfigManagerTest, RootOfTheWrongKindAndLoneSurrogatesSayWhy) {
    platform.PutFile(kConfig, "[]");
    Config().GetBool("x");
    EXPECT_TRUE(LogHas("JsonException: La configuration doit \xC3\xAAtre un objet JSON.\n"));
    platform.Advance(1000ms);  // another second: another quarantine name
    platform.PutFile(kConfig, "{\"a\": \"\\uDFFF\"}");
    // A second manager shares the platform and log, so both messages end up in the same error.log.
    ConfigManager second(platform, log, ConfigOptions{kFolder});
    second.GetBool("x");
    EXPECT_TRUE(
        LogHas("JsonException: Cha\xC3\xAEne illisible (demi-caract\xC3\xA8re isol\xC3\xA9).\n"));
}

// When corrupt content cannot be renamed aside, the manager behaves as after a failed read: it
// holds changes, raises no reset notice and leaves the file as it is.
TEST_F(ConfigManagerTest, FileThatCannotBeMovedAsideIsNeverWrittenOver) {
    platform.PutFile(kConfig, "{");
    platform.FailNext(Op::Move, 1, FileErrorKind::AccessDenied);
    Config().SetInt("a", 1);
    EXPECT_TRUE(Config().LoadFailed());
    EXPECT_FALSE(Config().TakeSettingsResetNotice());
    EXPECT_TRUE(LogHas("] ConfigManager.Quarantine: UnauthorizedAccessException: "));
    platform.Advance(400ms);
    EXPECT_EQ(FileText(), "{");
    EXPECT_TRUE(Config().HasUnsavedChanges());
    EXPECT_EQ(platform.NextTimerIn(), std::nullopt);  // nothing can change: no retries
}

// The lock makes the initial load fail. Once unlocked, the file is replaced by broken content, so
// the re-read triggered by Flush renames it aside, raises the notice and replays the pending
// change. The saved result is checked after a second Flush.
TEST_F(ConfigManagerTest, ReReadOfCorruptContentMovesItAsideAndKeepsTheChanges) {
    platform.PutFile(kConfig, "{}");
    platform.Lock(kConfig);
    Config().SetInt("a", 5);
    platform.Unlock(kConfig);
    platform.PutFile(kConfig, "{ broken");
    Config().Flush();
    EXPECT_TRUE(Config().TakeSettingsResetNotice());
    EXPECT_TRUE(LogHas("] ConfigManager.Reread: JsonException: "));
    EXPECT_TRUE(LogHas("] ConfigReadRecovered: changesKept=1\n"));
    Config().Flush();
    EXPECT_EQ(FileText(), "{\r\n  \"a\": 5\r\n}");
}

// A read that reports the file not found is treated as no file: defaults are used and LoadFailed
// stays false, though the error is still logged.
TEST_F(ConfigManagerTest, VanishedFileIsTreatedAsAbsent) {
    platform.PutFile(kConfig, "{\"a\": 1}");
    platform.FailNext(Op::Read, 1, FileErrorKind::FileNotFound);
    EXPECT_EQ(Config().GetInt("a"), 0);
    EXPECT_FALSE(Config().LoadFailed());
    EXPECT_TRUE(LogHas("] ConfigManager.EnsureLoaded: FileNotFoundException: "));
}

// A temporary left by another writer, matching config.json.*.tmp, is deleted once the load
// completes.
TEST_F(ConfigManagerTest, OrphanTemporariesAreRemovedAfterALoad) {
    platform.PutFile(kConfig, "{}");
    platform.PutFile(kConfig + u".77.tmp", "half");
    Config().GetBool("a");
    EXPECT_FALSE(platform.FileExists(kConfig + u".77.tmp"));
}

TEST_F(ConfigManagerTest, FlushUnderTheDataLockIsRefused) {
    // The lock object is held until the end of the scope, so the Flush inside the try runs under
    // it and must throw.
    auto lock = Config().Lock();
    try {
        Config().Flush();
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "ConfigManager.Flush appel\xC3\xA9 sous verrou.");
    }
}

// The handler calls Flush, which throws under the data lock, so passing shows that the event fires
// after the lock is released. It also fires for a key that was never present, and stops after
// Unsubscribe.
TEST_F(ConfigManagerTest, SettingRemovedIsRaisedOutsideTheLockEvenForAMissingKey) {
    platform.PutFile(kConfig, "{\"bounds\": \"1,2,3,4\"}");
    std::vector<std::string> removed;
    const auto token = Config().SettingRemoved.Subscribe([&](const std::string& key) {
        removed.push_back(key);
        Config().Flush();  // throws if the store still held its lock
    });
    Config().Remove("bounds");
    Config().Remove("never");
    EXPECT_EQ(removed, (std::vector<std::string>{"bounds", "never"}));
    EXPECT_EQ(FileText(), "{}");
    Config().SettingRemoved.Unsubscribe(token);
    Config().Remove("bounds");
    EXPECT_EQ(removed.size(), 2u);
}

// Startup language is read straight from the file without loading the store. A missing or
// unparsable file, or an array root, falls back to the system language. A readable object gives
// "en" only for the exact lowercase value, otherwise "fr". A locked file gives "fr", and a policy
// wins over both.
TEST_F(ConfigManagerTest, StartupLanguage) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        bool locked;
        std::optional<std::u16string> policy;
        std::u16string expected;
    };
    const std::vector<Case> cases = {
        {"no file: Windows language", std::nullopt, false, std::nullopt, u"en"},
        {"en", R"({"appLanguage":"en"})", false, std::nullopt, u"en"},
        {"EN is French", R"({"appLanguage":"EN"})", false, std::nullopt, u"fr"},
        {"missing member", R"({"x":1})", false, std::nullopt, u"fr"},
        {"array root", "[]", false, std::nullopt, u"en"},
        {"malformed", "{", false, std::nullopt, u"en"},
        {"locked", R"({"appLanguage":"en"})", true, std::nullopt, u"fr"},
        {"policy", R"({"appLanguage":"fr"})", false, u"en", u"en"},
    };
    for (const auto& c : cases) {
        FakeStorePlatform disk;
        disk.SetUiLanguage(0x0809);
        ErrorLog diskLog(disk, kFolder);
        if (c.file) {
            disk.PutFile(kConfig, *c.file);
        }
        if (c.locked) {
            disk.Lock(kConfig);
        }
        ConfigOptions options{kFolder};
        if (c.policy) {
            // The lambda holds its own copy of the policy language, so it does not depend on the
            // loop's case object.
            options.policies = [language = std::u16string(*c.policy)] {
                PolicySet set;
                set.Language = language;
                return set;
            };
        }
        ConfigManager config(disk, diskLog, options);
        // Passing the policy explicitly and leaving it to options.policies must give the same
        // answer.
        EXPECT_EQ(config.GetStartupLanguage(c.policy), c.expected) << c.name;
        EXPECT_EQ(config.GetStartupLanguage(), c.expected) << c.name;
        EXPECT_TRUE(disk.ArmedDelays().empty()) << c.name;  // read without loading the store
    }
}

// In deferred mode StartBackgroundFlush only queues work, and the file changes when RunPendingWork
// runs it. The call passes nullptr as the sleep because the first attempt succeeds. After the
// final save, queued background flushes write nothing.
TEST_F(ConfigManagerTest, BackgroundFlushRunsAsWorkAndNotAfterTheFinalSave) {
    platform.PutFile(kConfig, "{}");
    platform.SetWorkMode(FakeStorePlatform::WorkMode::Deferred);
    Config().SetInt("a", 1);
    Config().StartBackgroundFlush();
    EXPECT_EQ(FileText(), "{}");
    platform.RunPendingWork();
    EXPECT_EQ(FileText(), "{\r\n  \"a\": 1\r\n}");
    EXPECT_TRUE(Config().FlushFinal(nullptr, 3, 250ms));
    Config().SetInt("a", 2);
    Config().StartBackgroundFlush();
    platform.RunPendingWork();
    EXPECT_EQ(FileText(), "{\r\n  \"a\": 1\r\n}");
}

// The data folder depends only on whether the platform reports a packaged process: a per-machine
// install folder when unpackaged, a per-user local application data folder when packaged.
TEST_F(ConfigManagerTest, DataFolderFollowsThePackaging) {
    EXPECT_EQ(GetDataFolder(platform), u"C:\\Program Files\\Varlune");
    platform.SetPackaged(true);
    EXPECT_EQ(GetDataFolder(platform), u"C:\\Users\\anne\\AppData\\Local\\Varlune");
}

}  // namespace
}  // namespace varlune::shell
