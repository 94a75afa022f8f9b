/*
 * Tests ClipboardText and WindowClipboard against the real Windows clipboard. FaultyClipboard
 * passes each call through to the base ClipboardSystem, but on request it can fail opens, empties,
 * allocations or text puts, hand back a chosen text block, and record waits instead of sleeping.
 * The fixture uses a test window as the clipboard owner and registers a private format. It seeds
 * the user's previous clipboard with raw Win32 calls and reads text back through a WindowClipboard
 * bound to that window. The tests cover round trips, bounded reads of unterminated blocks, retries
 * when opening, and whether a failed put keeps or restores what the user had.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/ui/ClipboardText.h"
#include "app/ui/WindowClipboard.h"
#include "tests/app/shell/store/ProcessLogCapture.h"
#include "tests/app/ui/TestWindow.h"

namespace varlune::ui {
namespace {

using testing::TestWindow;

// The real clipboard, with calls that fail on command and a record of the waits.
class FaultyClipboard : public ClipboardSystem {
  public:
    int openFailures = 0;     // the next opens that fail
    int setTextFailures = 0;  // the next CF_UNICODETEXT puts that fail
    bool emptyFails = false;
    bool allocationFails = false;
    HGLOBAL dataOverride = nullptr;  // what GetData answers for CF_UNICODETEXT, when set
    // Counts every Open call, including the ones made to fail, so tests can count attempts.
    int opens = 0;
    int empties = 0;
    std::vector<DWORD> waits;

    // While openFailures is positive, each call uses up one failure; after that, calls reach the
    // real clipboard.
    bool Open(HWND owner) override {
        ++opens;
        if (openFailures > 0) {
            --openFailures;
            return false;
        }
        return ClipboardSystem::Open(owner);
    }
    bool Empty() override {
        ++empties;
        return emptyFails ? false : ClipboardSystem::Empty();
    }
    HANDLE GetData(UINT format) override {
        // Only text reads are redirected; the custom format and every other format still come from
        // the real clipboard.
        if (format == CF_UNICODETEXT && dataOverride != nullptr) {
            return dataOverride;
        }
        return ClipboardSystem::GetData(format);
    }
    HANDLE SetData(UINT format, HANDLE data) override {
        // Only CF_UNICODETEXT puts fail; a put of any other format reaches the real clipboard.
        if (format == CF_UNICODETEXT && setTextFailures > 0) {
            --setTextFailures;
            return nullptr;
        }
        return ClipboardSystem::SetData(format, data);
    }
    HGLOBAL Allocate(SIZE_T bytes) override {
        return allocationFails ? nullptr : ClipboardSystem::Allocate(bytes);
    }
    // Records the delay instead of sleeping, so retry tests run at once and can compare the exact
    // delays asked for.
    void Wait(DWORD milliseconds) override { waits.push_back(milliseconds); }
};

// Copies size bytes into a new movable global block and returns it unlocked; SetClipboardData
// takes ownership when it succeeds.
HGLOBAL BlockOf(const void* bytes, std::size_t size) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(::GlobalLock(block), bytes, size);
    ::GlobalUnlock(block);
    return block;
}

class ClipboardTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        customFormat_ = ::RegisterClipboardFormatW(L"Varlune_TestFormat");
        // Every clipboard open in these tests names this window as owner, so a failed window
        // creation stops the test here.
        ASSERT_NE(owner_.Handle(), nullptr);
    }

    // What the user had: a text, a format of another program, or both.
    void PutPrevious(const std::optional<std::u16string>& text, bool withCustom) {
        // Seeds the clipboard with Win32 calls directly, so the setup does not depend on the code
        // under test.
        ASSERT_TRUE(::OpenClipboard(owner_.Handle()));
        ::EmptyClipboard();
        if (text) {
            // The block includes the terminating zero unit: a two-unit text gives a block of 6
            // bytes.
            const std::u16string terminated = *text + u'\0';
            ::SetClipboardData(CF_UNICODETEXT,
                               BlockOf(terminated.data(), terminated.size() * sizeof(char16_t)));
        }
        if (withCustom) {
            // Five known bytes that CustomBytes later compares against.
            const unsigned char bytes[] = {1, 2, 3, 4, 5};
            ::SetClipboardData(customFormat_, BlockOf(bytes, sizeof(bytes)));
        }
        ::CloseClipboard();
    }

    std::optional<std::u16string> Read() {
        WindowClipboard clipboard([this] { return owner_.Handle(); });
        return clipboard.ReadText();
    }

    // Returns an empty vector when the clipboard cannot be opened or holds no custom data, which
    // is what cases without the custom format expect. Otherwise it reads exactly the five bytes
    // PutPrevious wrote.
    std::vector<unsigned char> CustomBytes() {
        std::vector<unsigned char> bytes;
        if (::OpenClipboard(owner_.Handle())) {
            if (const HANDLE data = ::GetClipboardData(customFormat_)) {
                const auto* p = static_cast<const unsigned char*>(::GlobalLock(data));
                bytes.assign(p, p + 5);
                ::GlobalUnlock(data);
            }
            ::CloseClipboard();
        }
        return bytes;
    }

    TestWindow owner_{u"ClipboardTest", WS_OVERLAPPEDWINDOW, 200, 100};
    UINT customFormat_ = 0;
};

TEST_F(ClipboardTextTest, TextsMakeTheRoundTrip) {
    const std::u16string texts[] = {
        u"Bonjour",
        u"É\u00A0: « \u202Fà\u202F » ; ligne\r\nsuivante",
        u"\U0001F600 \U0001D11E fin",  // surrogate pairs
        u"a\u0301\U0001F469\u200D\U0001F4BB",
        u"",  // a block of one zero unit
    };
    // Each TrySet replaces the last text, so each read checks only the text just put.
    for (const auto& text : texts) {
        ASSERT_TRUE(ClipboardText::TrySet(owner_.Handle(), text));
        EXPECT_EQ(Read(), text);
    }
    // The empty text still is a text on the clipboard.
    ASSERT_TRUE(::OpenClipboard(owner_.Handle()));
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_UNICODETEXT));
    const HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    // The empty text is put as a single zero unit, not as an absent or zero-sized block.
    EXPECT_GE(::GlobalSize(data), sizeof(char16_t));
    EXPECT_EQ(*static_cast<const char16_t*>(::GlobalLock(data)), u'\0');
    ::GlobalUnlock(data);
    ::CloseClipboard();
}

TEST_F(ClipboardTextTest, ABlockWithoutTerminatorIsReadNoFurtherThanItsSize) {
    // Through the real clipboard: three units and no zero.
    ASSERT_TRUE(::OpenClipboard(owner_.Handle()));
    ::EmptyClipboard();
    // sizeof(abc) is 6 bytes, with no zero unit at the end.
    const char16_t abc[] = {u'a', u'b', u'c'};
    ASSERT_NE(::SetClipboardData(CF_UNICODETEXT, BlockOf(abc, sizeof(abc))), nullptr);
    ::CloseClipboard();
    // Windows hands the block back as it is; Wine makes its last unit the terminator.
    const auto text = Read();
    ASSERT_TRUE(text.has_value());
    // The read must stop at the block's end and never run past its three units.
    EXPECT_LE(text->size(), 3u);
    EXPECT_EQ(std::u16string(u"abc").substr(0, text->size()), *text);

    // A block filled to its last byte with non-zero units: exactly its units come back.
    HGLOBAL full = ::GlobalAlloc(GMEM_MOVEABLE, 37);
    const SIZE_T size = ::GlobalSize(full);
    std::memset(::GlobalLock(full), 'x', size);
    ::GlobalUnlock(full);
    FaultyClipboard system;
    // ReadOpenClipboard expects a clipboard that is already open, so the test opens and closes it
    // around the call.
    system.dataOverride = full;
    ASSERT_TRUE(::OpenClipboard(owner_.Handle()));
    const auto bounded = ClipboardText::ReadOpenClipboard(system);
    ::CloseClipboard();
    ASSERT_TRUE(bounded.has_value());
    // Each unit is two 'x' bytes, so there are size / 2 units. An odd last byte is not a whole
    // unit and is dropped: a size of 37 would give 18 units.
    EXPECT_EQ(*bounded, std::u16string(size / 2, static_cast<char16_t>(0x7878)));
    ::GlobalFree(full);
}

TEST_F(ClipboardTextTest, AFailedPutGivesTheUserTheirClipboardBack) {
    struct Case {
        const char* name;
        std::optional<std::u16string> text;
        bool custom;
    };
    const Case cases[] = {
        {"text and another format", u"Texte précédent \U0001F600", true},
        {"text only", u"Texte précédent", false},
        {"another program's format only", std::nullopt, true},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so the log checks see only this case's messages.
        shell::testing::ProcessLogCapture log;
        PutPrevious(c.text, c.custom);
        FaultyClipboard system;
        // Exactly one text put fails. Reads and puts of other formats are left untouched, so the
        // previous clipboard can be seen afterwards.
        system.setTextFailures = 1;
        EXPECT_FALSE(ClipboardText::TrySet(owner_.Handle(), u"nouveau", system)) << c.name;
        // When the case had no previous text, Read gives nullopt, which matches c.text.
        EXPECT_EQ(Read(), c.text) << c.name;
        const std::vector<unsigned char> custom =
            c.custom ? std::vector<unsigned char>{1, 2, 3, 4, 5} : std::vector<unsigned char>{};
        EXPECT_EQ(CustomBytes(), custom) << c.name;
        EXPECT_TRUE(log.Has("ClipboardText.TrySet")) << c.name;
        EXPECT_TRUE(
            log.Has("SetClipboardData a \xC3\xA9"
                    "chou\xC3\xA9."))
            << c.name;
    }
}

TEST_F(ClipboardTextTest, OpeningIsTriedFourTimes) {
    PutPrevious(u"avant", true);
    struct Case {
        int failures;
        bool set;
        int opens;
        std::size_t waits;
    };
    // Fields are failures, expected result, opens and waits. With {2, true, 3, 2}, two failed
    // opens are each followed by a 25 ms wait, and the third open succeeds. With {4, false, 4, 3},
    // all four attempts fail and there is no wait after the last.
    const Case cases[] = {{0, true, 1, 0}, {2, true, 3, 2}, {3, true, 4, 3}, {4, false, 4, 3}};
    for (const auto& c : cases) {
        FaultyClipboard system;
        system.openFailures = c.failures;
        EXPECT_EQ(ClipboardText::TrySet(owner_.Handle(), u"essai", system), c.set) << c.failures;
        EXPECT_EQ(system.opens, c.opens) << c.failures;
        EXPECT_EQ(system.waits, std::vector<DWORD>(c.waits, 25)) << c.failures;
        if (!c.set) {
            // An open that never succeeded must never empty the clipboard.
            EXPECT_EQ(system.empties, 0);
            // Cases run in order on the same clipboard, so "essai" is left over from the last case
            // that succeeded.
            EXPECT_EQ(Read(), u"essai");  // the last successful put stays
        }
    }
}

TEST_F(ClipboardTextTest, AClipboardHeldByAnotherThreadStaysAsItWas) {
    PutPrevious(u"gardé", true);
    HANDLE opened = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
        // OpenClipboard with no owner holds the clipboard on this thread until release is
        // signalled. If that open fails, opened is still signalled, so the main thread does not
        // wait the full 10 seconds.
        if (::OpenClipboard(nullptr)) {
            ::SetEvent(opened);
            ::WaitForSingleObject(release, 10000);
            ::CloseClipboard();
        }
        ::SetEvent(opened);
    });
    ::WaitForSingleObject(opened, 10000);
    // This overload uses the real clipboard, whose Open fails while the other thread holds it.
    EXPECT_FALSE(ClipboardText::TrySet(owner_.Handle(), u"refusé"));
    // The editor's paste makes one attempt only.
    EXPECT_EQ(Read(), std::nullopt);
    ::SetEvent(release);
    holder.join();
    ::CloseHandle(opened);
    ::CloseHandle(release);
    // After release, the previous text and custom bytes are both still there, so the refused put
    // emptied nothing.
    EXPECT_EQ(Read(), u"gardé");
    EXPECT_EQ(CustomBytes(), (std::vector<unsigned char>{1, 2, 3, 4, 5}));
}

TEST_F(ClipboardTextTest, OtherFailuresTouchNothing) {
    PutPrevious(u"intact", true);
    FaultyClipboard cannotEmpty;
    cannotEmpty.emptyFails = true;
    // Open succeeds here but Empty fails, so the put must give up before replacing anything.
    EXPECT_FALSE(ClipboardText::TrySet(owner_.Handle(), u"x", cannotEmpty));
    FaultyClipboard noMemory;
    noMemory.allocationFails = true;
    EXPECT_FALSE(ClipboardText::TrySet(owner_.Handle(), u"x", noMemory));
    // A failed allocation is reported before any open, so the block is allocated before the
    // clipboard is touched.
    EXPECT_EQ(noMemory.opens, 0);
    EXPECT_EQ(Read(), u"intact");
    EXPECT_EQ(CustomBytes(), (std::vector<unsigned char>{1, 2, 3, 4, 5}));

    // The window's clipboard puts through the same path.
    WindowClipboard clipboard([this] { return owner_.Handle(); });
    // OwnerWindow returns whatever the callback given to the constructor returns.
    EXPECT_EQ(clipboard.OwnerWindow(), owner_.Handle());
    EXPECT_TRUE(clipboard.SetText(u"depuis la fenêtre"));
    EXPECT_EQ(clipboard.ReadText(), u"depuis la fenêtre");
}

}  // namespace
}  // namespace varlune::ui
