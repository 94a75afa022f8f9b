#pragma once
// The engine's way into <windows.h> (Windows build only): one set of macros for every file,
// owning wrappers for kernel handles and COM pointers, and the functions Wine may lack,
// resolved at first use.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// IWin32Api has operations of these names; the engine calls the W functions by their names.
#undef VkKeyScanEx
#undef MapVirtualKeyEx

#include <memory>
#include <utility>

namespace varlune::win32 {

struct HandleCloser {
    void operator()(HANDLE handle) const noexcept {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle);
        }
    }
};
// A kernel handle closed on every path.
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// Owns one COM reference.
template <typename T>
class ComPtr {
  public:
    ComPtr() = default;
    explicit ComPtr(T* owned) noexcept : p_(owned) {}
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            Reset(std::exchange(other.p_, nullptr));
        }
        return *this;
    }
    ~ComPtr() { Reset(); }

    T* Get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    // For out-parameters: releases what it held and hands out the slot.
    T** Put() noexcept {
        Reset();
        return &p_;
    }
    void Reset(T* owned = nullptr) noexcept {
        if (p_ != nullptr) {
            p_->Release();
        }
        p_ = owned;
    }
    T* Detach() noexcept { return std::exchange(p_, nullptr); }

  private:
    T* p_ = nullptr;
};

// SetThreadDescription (Windows 10 1607 and later); false when the system lacks it.
bool SetCurrentThreadDescription(const wchar_t* name);

}  // namespace varlune::win32
