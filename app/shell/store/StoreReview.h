#pragma once
// The Store's own rating dialog, for the Store package only: started over an owner window and
// left to finish on its own; a dialog that cannot start or that ends in an error leaves the
// caller (or the completion) to open the Store's review page instead.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/store/DistributionChannel.h"

namespace varlune::shell {

// Windows.Services.Store.StoreRateAndReviewStatus.
enum class StoreRateAndReviewStatus : std::int32_t {
    Succeeded = 0,
    CanceledByUser = 1,
    NetworkError = 2,
    Error = 3,
};

struct StoreReview {
    using OwnerWindow = void*;  // an HWND
    using LinkOpener = std::function<bool(std::u16string_view url)>;

    // "ms-windows-store://review/?ProductId=" and the product's Store identifier.
    static std::u16string Address();

    // The running program's channel.
    static bool TryShow(OwnerWindow owner, std::u16string_view fallbackAddress);
    // False unless the channel is the Store package and an owner is given; otherwise starts
    // the dialog and answers true at once. A failure is logged "StoreReview.TryShow": false.
    static bool TryShow(OwnerWindow owner, std::u16string_view fallbackAddress,
                        DistributionChannel channel);

    // The dialog's end, on a Windows Runtime thread. status: the dialog's answer when the
    // operation completed, none when it failed or was cancelled. An unsuccessful end (and an
    // answer this program does not know) opens the fallback; errors are logged.
    static void OnCompleted(std::optional<std::int32_t> status, std::u16string_view fallbackAddress,
                            const LinkOpener& open);
};

namespace store_review_system {
// Ties the current user's Store context to the owner and starts its rate-and-review request,
// whose completion calls StoreReview::OnCompleted with LinkLauncher::Open. Throws on failure.
void StartRateAndReview(StoreReview::OwnerWindow owner, std::u16string_view fallbackAddress);
}  // namespace store_review_system

}  // namespace varlune::shell
