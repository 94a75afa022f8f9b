// Where there is no Windows Runtime the Store's dialog never starts.
#include <stdexcept>

#include "app/shell/store/StoreReview.h"

namespace varlune::shell::store_review_system {

void StartRateAndReview(StoreReview::OwnerWindow, std::u16string_view) {
    throw std::runtime_error("no Windows Runtime on this system");
}

}  // namespace varlune::shell::store_review_system
