#pragma once
// The double buffer through which a window paints WM_PAINT without flicker (Windows build
// only). Draw on DrawingDc(); the buffer covers the client area from (0, 0). Without a buffer
// (out of GDI resources) drawing goes straight to the paint device context.
#include "app/ui/Win32.h"

namespace varlune::ui {

// A memory device context with a bitmap selected into it; all zero when none could be made.
struct OffscreenBuffer {
    HDC MemoryDc = nullptr;
    HBITMAP Bitmap = nullptr;
    HGDIOBJ OldBitmap = nullptr;
};

class PaintBuffer {
  public:
    explicit PaintBuffer(HWND window);
    ~PaintBuffer();
    PaintBuffer(const PaintBuffer&) = delete;
    PaintBuffer& operator=(const PaintBuffer&) = delete;

    // Copies the buffer to the window and ends the paint; later calls do nothing.
    void Dispose();

    HDC DrawingDc() const { return drawingDc_; }
    const RECT& ClientRect() const { return client_; }
    const PAINTSTRUCT& Paint() const { return paint_; }
    bool IsBuffered() const { return buffer_.Bitmap != nullptr; }

    // A screen-compatible buffer of that size, or all zeros.
    static OffscreenBuffer CreateBuffer(int width, int height);
    // Selects the old bitmap back and deletes the bitmap and the device context; nothing
    // for a buffer without bitmap.
    static void ReleaseBuffer(const OffscreenBuffer& buffer);

  private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC paintDc_ = nullptr;
    RECT client_{};
    OffscreenBuffer buffer_;
    HDC drawingDc_ = nullptr;
    bool disposed_ = false;
};

// Releases an off-screen buffer at the end of a scope.
class ScopedOffscreenBuffer {
  public:
    ScopedOffscreenBuffer(int width, int height)
        : buffer_(PaintBuffer::CreateBuffer(width, height)) {}
    ~ScopedOffscreenBuffer() { PaintBuffer::ReleaseBuffer(buffer_); }
    ScopedOffscreenBuffer(const ScopedOffscreenBuffer&) = delete;
    ScopedOffscreenBuffer& operator=(const ScopedOffscreenBuffer&) = delete;

    HDC Dc() const { return buffer_.MemoryDc; }
    HBITMAP Bitmap() const { return buffer_.Bitmap; }
    explicit operator bool() const { return buffer_.Bitmap != nullptr; }

  private:
    OffscreenBuffer buffer_;
};

}  // namespace varlune::ui
