/*
 * Begins the paint in the constructor and points drawing at an off-screen bitmap the size of the
 * client area, or at the paint device context when no bitmap can be made. Dispose copies the
 * bitmap to the window and ends the paint once, either when called or from the destructor.
 */
#include "app/ui/PaintBuffer.h"

namespace varlune::ui {

PaintBuffer::PaintBuffer(HWND window) : window_(window) {
    paintDc_ = ::BeginPaint(window, &paint_);
    ::GetClientRect(window, &client_);
    buffer_ = CreateBuffer(client_.right, client_.bottom);
    // Without a bitmap, drawing falls back to the paint device context.
    drawingDc_ = buffer_.Bitmap != nullptr ? buffer_.MemoryDc : paintDc_;
}

PaintBuffer::~PaintBuffer() {
    Dispose();
}

void PaintBuffer::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    // The buffer is copied only when it exists, since direct drawing is already on screen.
    if (buffer_.Bitmap != nullptr) {
        ::BitBlt(paintDc_, 0, 0, client_.right, client_.bottom, buffer_.MemoryDc, 0, 0, SRCCOPY);
    }
    ReleaseBuffer(buffer_);
    buffer_ = {};
    drawingDc_ = nullptr;
    ::EndPaint(window_, &paint_);
}

OffscreenBuffer PaintBuffer::CreateBuffer(int width, int height) {
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = nullptr;
    if (memory != nullptr) {
        // The bitmap is made compatible with the screen rather than with the memory device
        // context, which would give a monochrome bitmap.
        bitmap = ::CreateCompatibleBitmap(screen, width, height);
    }
    if (screen != nullptr) {
        ::ReleaseDC(nullptr, screen);
    }
    if (bitmap == nullptr) {
        if (memory != nullptr) {
            ::DeleteDC(memory);
        }
        return {};
    }
    // The old bitmap is kept so it can be selected back before the bitmap is deleted.
    return {memory, bitmap, ::SelectObject(memory, bitmap)};
}

void PaintBuffer::ReleaseBuffer(const OffscreenBuffer& buffer) {
    if (buffer.Bitmap == nullptr) {
        return;
    }
    ::SelectObject(buffer.MemoryDc, buffer.OldBitmap);
    ::DeleteObject(buffer.Bitmap);
    ::DeleteDC(buffer.MemoryDc);
}

}  // namespace varlune::ui
