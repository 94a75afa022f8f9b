/*
 * Tests for StoreReview covering three parts: the review address it builds, the conditions under
 * which TryShow attempts the dialog, and how OnCompleted reacts to each completion status.
 * ProcessLogCapture gathers the process log, so each test can check whether StoreReview wrote an
 * entry and what it contained. TryShow answers false in every case here. OnCompleted takes the
 * address and an opener function, so a test can record what would have been opened.
 */
#include "app/shell/store/StoreReview.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/app/shell/store/ProcessLogCapture.h"

namespace varlune::shell {
namespace {

TEST(StoreReviewTest, AddressNamesTheProduct) {
    const std::u16string address = StoreReview::Address();
    // rfind from position 0 only matches at the start, so a result of 0 means the address begins
    // with the review prefix.
    EXPECT_EQ(address.rfind(u"ms-windows-store://review/?ProductId=", 0), 0u);
    // Something must follow the prefix, so the product id cannot be empty.
    EXPECT_GT(address.size(), std::u16string_view(u"ms-windows-store://review/?ProductId=").size());
}

TEST(StoreReviewTest, OnlyTheStorePackageWithAnOwnerTries) {
    testing::ProcessLogCapture capture;
    int window = 0;
    const struct {
        DistributionChannel channel;
        void* owner;
        bool tried;
    } cases[] = {
        {DistributionChannel::NotPackaged, &window, false},
        {DistributionChannel::OtherPackage, &window, false},
        {DistributionChannel::StorePackage, nullptr, false},
        {DistributionChannel::StorePackage, &window, true},
    };
    // Only the StorePackage channel with a non-null owner makes a real attempt, and only that
    // attempt leaves a "StoreReview.TryShow" log entry. The other three combinations return false
    // without logging anything.
    for (const auto& c : cases) {
        // Nowhere here can the dialog start: a try fails, is logged and answers false.
        EXPECT_FALSE(StoreReview::TryShow(c.owner, StoreReview::Address(), c.channel));
        EXPECT_EQ(capture.Has("StoreReview.TryShow"), c.tried)
            << static_cast<int>(c.channel) << " " << (c.owner != nullptr);
    }
}

TEST(StoreReviewTest, AnUnsuccessfulEndOpensTheAddressAndLogsTheStatus) {
    const struct {
        std::optional<std::int32_t> status;
        bool opens;
        const char* logged;
    } cases[] = {
        {0, false, nullptr},   {1, false, nullptr},   {2, true, "status=2"},
        {3, true, "status=3"}, {7, true, "status=7"}, {std::nullopt, true, nullptr},
    };
    // Statuses 0 and 1 open nothing and log nothing. Statuses 2, 3 and 7 open the address and log
    // "status=N". A missing status opens the address but logs nothing.
    for (const auto& c : cases) {
        // A new capture for each case keeps log text from one case out of the next one's checks.
        testing::ProcessLogCapture capture;
        std::vector<std::u16string> opened;
        // The opener records each URL it receives and reports success, so nothing is logged for a
        // failed open.
        StoreReview::OnCompleted(c.status, u"ms-windows-store://review/?ProductId=X",
                                 [&](std::u16string_view url) {
                                     opened.emplace_back(url);
                                     return true;
                                 });
        EXPECT_EQ(opened, c.opens ? std::vector<std::u16string>{u"ms-windows-store://review/"
                                                                u"?ProductId=X"}
                                  : std::vector<std::u16string>{})
            << c.status.value_or(-1);
        if (c.logged != nullptr) {
            EXPECT_TRUE(capture.Has(std::string("StoreReview.OnCompleted")));
            EXPECT_TRUE(capture.Has(c.logged)) << capture.Text();
        } else {
            EXPECT_FALSE(capture.Has("StoreReview.OnCompleted")) << capture.Text();
        }
    }
}

TEST(StoreReviewTest, AFailingOpenerIsLogged) {
    testing::ProcessLogCapture capture;
    // The call returns normally even though the opener throws, so OnCompleted catches the
    // exception and logs its message together with its own name.
    StoreReview::OnCompleted(std::nullopt, u"x", [](std::u16string_view) -> bool {
        throw std::runtime_error("shell gone");
    });
    EXPECT_TRUE(capture.Has("StoreReview.OnCompleted"));
    EXPECT_TRUE(capture.Has("shell gone"));
}

}  // namespace
}  // namespace varlune::shell
