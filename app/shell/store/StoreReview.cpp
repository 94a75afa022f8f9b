/*
 * Starts the Store's rating dialog and handles how it ends. TryShow checks the channel and the
 * owner, hands the start to store_review_system, and turns any failure into a log line and false.
 * OnCompleted uses the dialog's status to decide whether the fallback page is opened.
 */
#include "app/shell/store/StoreReview.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/ProductAddresses.h"

namespace varlune::shell {

std::u16string StoreReview::Address() {
    std::u16string address(kStoreReviewAddressPrefix);
    address.append(kStoreProductId);
    return address;
}

bool StoreReview::TryShow(OwnerWindow owner, std::u16string_view fallbackAddress) {
    return TryShow(owner, fallbackAddress, CurrentDistributionChannel());
}

bool StoreReview::TryShow(OwnerWindow owner, std::u16string_view fallbackAddress,
                          DistributionChannel channel) {
    // Both checks come before any system call, so a non-Store channel or a missing window never
    // reaches store_review_system.
    if (channel != DistributionChannel::StorePackage || owner == nullptr) {
        return false;
    }
    try {
        store_review_system::StartRateAndReview(owner, fallbackAddress);
        // True means only that the request started; the user has not answered yet.
        return true;
    } catch (const std::exception& error) {
        ConfigManager::LogError("StoreReview.TryShow", error);
    } catch (...) {
        ConfigManager::LogError("StoreReview.TryShow", std::current_exception());
    }
    return false;
}

void StoreReview::OnCompleted(std::optional<std::int32_t> status,
                              std::u16string_view fallbackAddress, const LinkOpener& open) {
    try {
        // Success and a user cancel end quietly. Any other status, such as 2 or an unlisted 7, is
        // logged as "status=2" or "status=7" and then opens the fallback. With no status at all,
        // the fallback opens without that line.
        if (status &&
            (*status == static_cast<std::int32_t>(StoreRateAndReviewStatus::Succeeded) ||
             *status == static_cast<std::int32_t>(StoreRateAndReviewStatus::CanceledByUser))) {
            return;
        }
        if (status) {
            ConfigManager::LogError("StoreReview.OnCompleted",
                                    std::runtime_error("status=" + std::to_string(*status)));
        }
        // The opener's boolean answer is not looked at; an exception it throws is logged below.
        open(fallbackAddress);
    } catch (const std::exception& error) {
        ConfigManager::LogError("StoreReview.OnCompleted", error);
    } catch (...) {
        ConfigManager::LogError("StoreReview.OnCompleted", std::current_exception());
    }
}

}  // namespace varlune::shell
