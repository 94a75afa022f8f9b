#pragma once
// Test support (Windows build): a 32-bit top-down DIB section selected into a memory device
// context, whose pixels the tests read, and its pictures written as PNG files into the test's
// temporary folder (or the folder in VARLUNE_TEST_PICTURES) for a person to look at.
#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/PaperColour.h"
#include "app/ui/PaperGeometry.h"
#include "app/ui/Win32.h"

namespace varlune::ui::testing {

class PaintCanvas {
  public:
    PaintCanvas(int width, int height, ColorRef fill);
    ~PaintCanvas();
    PaintCanvas(const PaintCanvas&) = delete;
    PaintCanvas& operator=(const PaintCanvas&) = delete;

    HDC Dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    ColorRef Pixel(int x, int y) const;
    // How many pixels of the area have that colour.
    int Count(const PixelRect& area, ColorRef colour) const;
    // How many pixels of the area differ from that colour.
    int CountOther(const PixelRect& area, ColorRef colour) const;

    // Writes the picture and answers the file's path.
    std::string SavePng(const std::string& name) const;

  private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

// 8-bit RGB PNG of rows of COLORREFs (stored deflate blocks, no compression).
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<ColorRef>& pixels);
std::string PictureFolder();

}  // namespace varlune::ui::testing
