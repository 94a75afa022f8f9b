// The GDI+ start-up rules over scripted start and stop calls, and the icon mask size.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/ui/GdiplusSession.h"
#include "app/ui/IconMask.h"

namespace varlune::ui {
namespace {

// Start and stop are scripted. Start number n takes entry n-1 of startAnswers, or true once they
// run out, and on success writes token 100 + n. Each stop appends its token to stopped.
class GdiplusSessionTest : public ::testing::Test {
  protected:
    std::vector<bool> startAnswers;  // answered in turn; true afterwards
    int starts = 0;
    std::vector<std::uintptr_t> stopped;
    GdiplusSession session{[this](std::uintptr_t& token) {
                               const bool ok = starts < static_cast<int>(startAnswers.size())
                                                   ? startAnswers[static_cast<std::size_t>(starts)]
                                                   : true;
                               ++starts;
                               if (ok) {
                                   token = 100 + static_cast<std::uintptr_t>(starts);
                               }
                               return ok;
                           },
                           [this](std::uintptr_t token) { stopped.push_back(token); }};
};

TEST_F(GdiplusSessionTest, StartsOnceAndKeepsRunning) {
    EXPECT_TRUE(session.Ensure());
    EXPECT_TRUE(session.Ensure());
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(session.IsRunning());
}

TEST_F(GdiplusSessionTest, FailedStartIsTriedAgain) {
    // Two failures then a success: the third start hands out 103, and that is the only token
    // stopped.
    startAnswers = {false, false};
    EXPECT_FALSE(session.Ensure());
    EXPECT_FALSE(session.IsRunning());
    EXPECT_FALSE(session.Ensure());
    EXPECT_TRUE(session.Ensure());
    EXPECT_EQ(starts, 3);
    session.Shutdown();
    EXPECT_EQ(stopped, (std::vector<std::uintptr_t>{103}));
}

// Shutdown with nothing running stops nothing, and a second Shutdown after a real one stops
// nothing more, so only token 101 is recorded. The following Ensure makes a second start.
TEST_F(GdiplusSessionTest, ShutdownStopsOnceAndALaterEnsureStartsAnew) {
    session.Shutdown();  // not running: nothing to stop
    EXPECT_TRUE(stopped.empty());
    ASSERT_TRUE(session.Ensure());
    session.Shutdown();
    session.Shutdown();
    EXPECT_EQ(stopped, (std::vector<std::uintptr_t>{101}));
    EXPECT_FALSE(session.IsRunning());
    EXPECT_TRUE(session.Ensure());
    EXPECT_EQ(starts, 2);
}

// starts is a plain int touched only inside the start callback, so a count of 1 shows Ensure let
// just one of the eight threads start.
TEST_F(GdiplusSessionTest, ThreadsRacingToStartStartOnce) {
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([this] { EXPECT_TRUE(session.Ensure()); });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(starts, 1);
}

TEST(IconMaskTest, RowsArePaddedTo16Bits) {
    struct Case {
        std::int32_t width, height, expected;
    };
    // Each row is padded to 16 bits, taking (width + 15) / 16 * 2 bytes. A width of 17 gives 4
    // bytes; a width of 200 gives 26, times 200 rows is 5200. A zero side gives 0.
    const Case cases[] = {{16, 16, 32}, {17, 1, 4},    {0, 5, 0},       {5, 0, 0},
                          {1, 1, 2},    {32, 32, 128}, {200, 200, 5200}};
    for (const Case& c : cases) {
        EXPECT_EQ(MaskByteCount(c.width, c.height), c.expected) << c.width << "x" << c.height;
    }
}

TEST(IconMaskTest, NegativeSizesAndOverflowAreErrors) {
    auto message = [](auto call) {
        try {
            call();
        } catch (const std::invalid_argument& e) {
            return std::string("argument: ") + e.what();
        } catch (const std::overflow_error&) {
            return std::string("overflow");
        }
        return std::string("none");
    };
    EXPECT_NE(message([] { MaskByteCount(-1, 4); }).find("argument: width"), std::string::npos);
    EXPECT_NE(message([] { MaskByteCount(4, -1); }).find("argument: height"), std::string::npos);
    // 65536 wide needs 8192 bytes a row, and times 300000 rows that is 2457600000, past the int32
    // range.
    EXPECT_EQ(message([] { MaskByteCount(65536, 300000); }), "overflow");
    EXPECT_EQ(message([] { MaskByteCount(2147483647, 1); }), "none");  // 268435456 bytes
}

}  // namespace
}  // namespace varlune::ui
