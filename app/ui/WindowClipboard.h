#pragma once
// ITextClipboard on the Windows clipboard for a window: reading opens the clipboard once,
// setting goes through ClipboardText.TrySet (Windows build only).
#include <functional>

#include "app/ui/ClipboardSystem.h"
#include "app/ui/ITextClipboard.h"
#include "app/ui/Win32.h"

namespace varlune::ui {

class WindowClipboard final : public ITextClipboard {
  public:
    using OwnerFunction = std::function<HWND()>;

    explicit WindowClipboard(OwnerFunction owner,
                             ClipboardSystem& system = ClipboardSystem::Real());

    void* OwnerWindow() const override;
    std::optional<std::u16string> ReadText() override;
    bool SetText(std::u16string_view text) override;

  private:
    OwnerFunction owner_;
    ClipboardSystem& system_;
};

}  // namespace varlune::ui
