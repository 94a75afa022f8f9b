#pragma once
// The tray tooltip's pieces: the engine state it shows, the publisher that sends a text only
// when it changed, and the display names of lockable layers.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace varlune::shell {

inline constexpr std::u16string_view kTooltipProductVersion = u"Varlune v1.3.0";
inline constexpr std::u16string_view kTooltipSeparator = u" — ";

// What the tooltip reads of the key mapper and the foreground application.
struct TooltipEngineView {
    bool capsLock = false;
    std::optional<std::u16string> pendingDeadKey;  // its identifier ("dk_circumflex")
    bool secureInput = false;
    // The identifier of the layer locked in the foreground application.
    std::optional<std::u16string> lockedLayer;
};

class TooltipPublisher {
  public:
    using Setter = std::function<bool(std::u16string_view)>;
    // Sends the text when it differs from the last one sent, and remembers it only when the
    // setter succeeded, so that a failed update is sent again next time.
    void Publish(std::u16string_view text, const Setter& set);

  private:
    std::u16string last_;
    bool published_ = false;
};

// "Greek", "Cyrillic", "Scientific" in the current language; "" for any other identifier.
std::u16string LockableLayerName(std::u16string_view deadKey);

}  // namespace varlune::shell
