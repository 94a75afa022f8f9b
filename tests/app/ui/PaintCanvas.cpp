/*
 * Gives tests a 32-bit top-down DIB selected into a memory DC, so controls can paint into it
 * through WM_PRINTCLIENT or a BitBlt from the screen, and tests read pixels back as colours, count
 * matches in a rectangle, and save the canvas as a PNG. The PNG writer needs no library: it emits
 * unfiltered RGB rows, wraps them in a zlib stream of stored, uncompressed deflate blocks with an
 * Adler-32 trailer, and frames each chunk with a CRC-32. Pictures go to the folder named by
 * VARLUNE_TEST_PICTURES, or else to the gtest temporary folder.
 */
#include "tests/app/ui/PaintCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace varlune::ui::testing {

// The negative height makes row 0 the top, so pixel (x, y) sits at index y * width + x in bits_;
// the whole bitmap is then painted with fill.
PaintCanvas::PaintCanvas(int width, int height, ColorRef fill) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_ = ::CreateCompatibleDC(nullptr);
    bitmap_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(bits);
    // The old bitmap is kept so the destructor can put it back, since GDI does not delete a bitmap
    // still selected into a DC.
    old_ = ::SelectObject(dc_, bitmap_);
    const RECT all{0, 0, width, height};
    HBRUSH brush = ::CreateSolidBrush(fill);
    ::FillRect(dc_, &all, brush);
    ::DeleteObject(brush);
}

// Reselects the old bitmap before deleting this one, then deletes the DC.
PaintCanvas::~PaintCanvas() {
    ::SelectObject(dc_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_);
}

ColorRef PaintCanvas::Pixel(int x, int y) const {
    // Points outside the canvas, or a canvas without bits, read as all ones.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || bits_ == nullptr) {
        return 0xFFFFFFFFu;
    }
    ::GdiFlush();
    // Each 32-bit pixel holds blue in the low byte, green next, red above; red 0x1A, green 0x3E,
    // blue 0xF2 reads as 0x001A3EF2.
    const std::uint32_t v = bits_[static_cast<std::size_t>(y) * width_ + x];  // 0x??RRGGBB
    return ColourFromRgb(static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                         static_cast<std::uint8_t>(v));
}

// The area is half-open, Left to Right and Top to Bottom exclusive; an area with Right <= Left or
// Bottom <= Top counts 0.
int PaintCanvas::Count(const PixelRect& area, ColorRef colour) const {
    int n = 0;
    for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x) {
            n += Pixel(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

int PaintCanvas::CountOther(const PixelRect& area, ColorRef colour) const {
    // Counts over the full area, so points outside the canvas count here unless colour is all
    // ones.
    return area.Width() * area.Height() - Count(area, colour);
}

std::string PictureFolder() {
    // An unset or empty variable falls back to the gtest temporary folder.
    const char* chosen = std::getenv("VARLUNE_TEST_PICTURES");
    std::string folder = chosen != nullptr && *chosen != '\0' ? chosen : ::testing::TempDir();
    // A separator is added only when missing; an empty folder stays empty, leaving the name
    // relative to the working directory.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') {
        folder += '\\';
    }
    return folder;
}

// Reads the canvas row by row through Pixel, writes the encoded bytes and prints the path so a run
// shows where each picture went.
std::string PaintCanvas::SavePng(const std::string& name) const {
    std::vector<ColorRef> pixels;
    pixels.reserve(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            pixels.push_back(Pixel(x, y));
        }
    }
    const auto bytes = EncodePng(width_, height_, pixels);
    const std::string path = PictureFolder() + name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    std::cout << "picture: " << path << "\n";
    return path;
}

namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    // The 256-entry table is built once, on the first call, through a static local.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    // The CRC is inverted on entry and exit, so passing an earlier result as crc continues it over
    // more data.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

// PNG stores lengths, sizes and checksums big-endian, most significant byte first.
void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

void PutChunk(std::vector<std::uint8_t>& out, const char* kind,
              const std::vector<std::uint8_t>& data) {
    PutBe32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the chunk type and data but not the length, so it starts after the length was
    // written.
    const std::size_t start = out.size();
    out.insert(out.end(), kind, kind + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBe32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

// pixels must hold width * height colours in row-major order; the result is a complete PNG file in
// memory.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<ColorRef>& pixels) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        // Each row starts with its filter byte, 0 here.
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            const ColorRef c = pixels[static_cast<std::size_t>(y) * width + x];
            raw.push_back(RedOf(c));
            raw.push_back(GreenOf(c));
            raw.push_back(BlueOf(c));
        }
    }
    // A zlib header for a deflate stream, followed by stored blocks.
    std::vector<std::uint8_t> z{0x78, 0x01};
    // Adler-32 of the uncompressed bytes, written after the last block.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    // Stored blocks hold at most 65535 bytes; a 380 × 110 shot has 110 rows of 1 + 380 × 3 = 1141
    // bytes, 125510 in all, so two blocks of 65535 and 59975. The pos == 0 test still writes one
    // empty final block when raw is empty.
    for (std::size_t pos = 0; pos < raw.size() || pos == 0;) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        // The header byte's low bit marks the final block; the zero type bits mean stored.
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        // The length, little-endian, then its one's complement, which deflate requires.
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
        if (last) {
            break;
        }
    }
    // Adler-32 sums high, then low, big-endian.
    PutBe32(z, (b << 16) | a);

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBe32(header, static_cast<std::uint32_t>(width));
    PutBe32(header, static_cast<std::uint32_t>(height));
    // Bit depth 8, colour type 2 (RGB), then compression, filter and interlace methods 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace varlune::ui::testing
