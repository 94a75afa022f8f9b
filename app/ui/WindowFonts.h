#pragma once
// A window's own font cache, emptied when the window's scale changes. It belongs to the
// window's UI thread.
#include <unordered_map>

#include "app/ui/AppFonts.h"
#include "app/ui/FontRequest.h"

namespace varlune::ui {

class WindowFonts {
  public:
    explicit WindowFonts(AppFonts& fonts = AppFonts::Process());
    ~WindowFonts();
    WindowFonts(const WindowFonts&) = delete;
    WindowFonts& operator=(const WindowFonts&) = delete;

    // A new scale empties the cache first; the requests are then made for that scale.
    ScaledFonts AtScale(float scale);
    // The cached handle for the font, or a new one, cached.
    FontHandle GetFont(const FontSpec& fontSpec);
    // Deletes every cached handle; the scale stays.
    void Clear();
    // Clear, and forget the scale so that any later AtScale empties the cache again.
    void Dispose();

    float Scale() const { return scale_; }
    std::size_t Count() const { return fonts_.size(); }

  private:
    AppFonts& appFonts_;
    std::unordered_map<FontSpec, FontHandle, FontSpecHash> fonts_;
    float scale_;
};

}  // namespace varlune::ui
