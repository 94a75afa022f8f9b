// The Store's rating dialog on the real system: under Wine the Windows Runtime refuses the
// Store context, and the try answers false with the refusal in the log.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/shell/store/StoreReview.h"
#include "tests/app/shell/store/ProcessLogCapture.h"

namespace varlune::shell {
namespace {

class OwnerWindow {
  public:
    OwnerWindow()
        : handle_(::CreateWindowExW(0, L"STATIC", L"Varlune review owner", WS_POPUP, 0, 0, 10, 10,
                                    nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr)) {}
    ~OwnerWindow() {
        if (handle_ != nullptr) {
            ::DestroyWindow(handle_);
        }
    }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;
    HWND Get() const { return handle_; }

  private:
    HWND handle_;
};

TEST(StoreReviewWindowsTest, TheRuntimesRefusalIsLoggedAndAnswersFalse) {
    testing::ProcessLogCapture capture;
    OwnerWindow owner;
    ASSERT_NE(owner.Get(), nullptr);
    const bool started = StoreReview::TryShow(owner.Get(), StoreReview::Address(),
                                              DistributionChannel::StorePackage);
    if (started) {
        GTEST_SKIP() << "this system started the Store's dialog";
    }
    EXPECT_TRUE(capture.Has("StoreReview.TryShow")) << capture.Text();
    EXPECT_TRUE(capture.Has("Windows.Services.Store.StoreContext")) << capture.Text();
    RecordProperty("failure", capture.Text());
}

}  // namespace
}  // namespace varlune::shell
