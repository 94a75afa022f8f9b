#pragma once
// The Windows clipboard calls that ClipboardText makes, as one seam: the real calls by
// default, and a test can make any of them fail on command (Windows build only).
#include "app/ui/Win32.h"

namespace varlune::ui {

class ClipboardSystem {
  public:
    virtual ~ClipboardSystem() = default;

    virtual bool Open(HWND owner) { return ::OpenClipboard(owner) != FALSE; }
    virtual bool Close() { return ::CloseClipboard() != FALSE; }
    virtual bool Empty() { return ::EmptyClipboard() != FALSE; }
    virtual UINT EnumFormats(UINT after) { return ::EnumClipboardFormats(after); }
    virtual bool IsFormatAvailable(UINT format) {
        return ::IsClipboardFormatAvailable(format) != FALSE;
    }
    virtual HANDLE GetData(UINT format) { return ::GetClipboardData(format); }
    // On success the clipboard owns the memory.
    virtual HANDLE SetData(UINT format, HANDLE data) { return ::SetClipboardData(format, data); }
    // A movable block, as the clipboard wants it.
    virtual HGLOBAL Allocate(SIZE_T bytes) { return ::GlobalAlloc(GMEM_MOVEABLE, bytes); }
    virtual void Wait(DWORD milliseconds) { ::Sleep(milliseconds); }

    static ClipboardSystem& Real();
};

}  // namespace varlune::ui
