#pragma once
// What the first instance hands control to (Windows build only): the embedded fonts, the
// window services and the icon picture, the tray application with its loop and clean-up, and
// GDI+ shut down at the end.
#include <functional>

#include "app/shell/Program.h"
#include "app/shell/TrayApplication.h"

namespace varlune::shell {

class VarluneApplicationStart final : public IApplicationStart {
  public:
    // The tray's collaborators; the product's are all defaults.
    using CollaboratorSource = std::function<TrayApplication::Collaborators()>;

    VarluneApplicationStart() = default;
    explicit VarluneApplicationStart(CollaboratorSource collaborators)
        : collaborators_(std::move(collaborators)) {}

    void RegisterEmbeddedFonts() override;
    void RunTrayApplication() override;
    void ShutdownGdiplus() override;

  private:
    CollaboratorSource collaborators_;
};

// The embedded "favicon-varlune.png" drawn to size × size ARGB pixels; none on failure.
std::optional<TrayIcon::Pixels> DrawAppPicture(int size);

}  // namespace varlune::shell
