/*
 * Puts text on the clipboard as CF_UNICODETEXT and reads it back. TrySet builds the
 * zero-terminated block before opening the clipboard, then opens it with retries. It snapshots
 * every format held in global memory, empties the clipboard and sets the text. When setting fails
 * or throws, it writes the snapshot back. GlobalBlock, LockedBlock and OpenClipboardScope free,
 * unlock and close on every path, exceptions included. Every system call goes through a
 * ClipboardSystem, so a test can make any step fail.
 */
#include "app/ui/ClipboardText.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/shell/store/ConfigManager.h"
#include "app/ui/TextCut.h"

namespace varlune::ui {

namespace {

constexpr char kTag[] = "ClipboardText.TrySet";
// What is kept of the user's clipboard to put back after a failure.
constexpr std::size_t kMaxKeptBytes = 64u * 1024u * 1024u;

// A global block freed on every path, unless the clipboard took it.
class GlobalBlock {
  public:
    // Owns the block until Release, which is called only once the clipboard has accepted it.
    explicit GlobalBlock(HGLOBAL block = nullptr) : block_(block) {}
    ~GlobalBlock() {
        if (block_ != nullptr) {
            ::GlobalFree(block_);
        }
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
    HGLOBAL Get() const { return block_; }
    HGLOBAL Release() { return std::exchange(block_, nullptr); }

  private:
    HGLOBAL block_;
};

class LockedBlock {
  public:
    // GlobalLock may fail and leave data_ null; the destructor unlocks only a lock that succeeded.
    explicit LockedBlock(HGLOBAL block) : block_(block), data_(::GlobalLock(block)) {}
    ~LockedBlock() {
        if (data_ != nullptr) {
            ::GlobalUnlock(block_);
        }
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    void* Data() const { return data_; }

  private:
    HGLOBAL block_;
    void* data_;
};

class OpenClipboardScope {
  public:
    // Opens nothing itself: it is built only after Open succeeded, and it closes the clipboard on
    // every exit from that scope.
    explicit OpenClipboardScope(ClipboardSystem& system) : system_(system) {}
    ~OpenClipboardScope() { system_.Close(); }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

  private:
    ClipboardSystem& system_;
};

// A copy of the bytes in a new movable block; null when it cannot be made.
HGLOBAL CopyToBlock(ClipboardSystem& system, const void* bytes, std::size_t size) {
    // An empty item still asks for a one-byte block, so that the lock below has memory to return.
    GlobalBlock block(system.Allocate(size > 0 ? size : 1));
    if (block.Get() == nullptr) {
        return nullptr;
    }
    LockedBlock locked(block.Get());
    if (locked.Data() == nullptr) {
        return nullptr;
    }
    if (size > 0) {
        std::memcpy(locked.Data(), bytes, size);
    }
    // Ownership leaves only on success; each early return above frees the block through
    // GlobalBlock's destructor.
    return block.Release();
}

HGLOBAL TextBlock(ClipboardSystem& system, std::u16string_view text) {
    // Guards the two steps below against overflow: adding the terminator, then multiplying by two
    // bytes per unit.
    if (text.size() >= std::numeric_limits<std::size_t>::max() / sizeof(char16_t) - 1) {
        return nullptr;
    }
    std::u16string terminated(text);
    // Clipboard text must end with a zero unit; the block holds (size + 1) * 2 bytes, for example
    // 12 bytes for "hello".
    terminated.push_back(u'\0');
    return CopyToBlock(system, terminated.data(), terminated.size() * sizeof(char16_t));
}

// Formats whose data is a handle other than global memory (bitmaps, palettes, metafiles,
// private and GDI object handles) cannot be copied as bytes.
bool IsMemoryFormat(UINT format) {
    switch (format) {
        case CF_BITMAP:
        case CF_METAFILEPICT:
        case CF_PALETTE:
        case CF_ENHMETAFILE:
        case CF_OWNERDISPLAY:
        case CF_DSPBITMAP:
        case CF_DSPMETAFILEPICT:
        case CF_DSPENHMETAFILE:
            return false;
        default:
            // The range from CF_PRIVATEFIRST to CF_GDIOBJLAST holds private and GDI-object
            // handles. Registered formats lie above it and count as memory.
            return !(format >= CF_PRIVATEFIRST && format <= CF_GDIOBJLAST);
    }
}

// What the user had on the clipboard, every format held in global memory, so that a failed
// put can give it back: a bitmap is kept through its CF_DIB form, which Windows offers too.
class ClipboardSnapshot {
  public:
    static ClipboardSnapshot Take(ClipboardSystem& system) {
        ClipboardSnapshot snapshot;
        std::size_t kept = 0;
        // EnumFormats(0) gives the first format, and each later call gives the one after the
        // format passed in; 0 ends the list.
        for (UINT format = system.EnumFormats(0); format != 0;
             format = system.EnumFormats(format)) {
            if (!IsMemoryFormat(format)) {
                continue;
            }
            const auto block = static_cast<HGLOBAL>(system.GetData(format));
            if (block == nullptr) {
                continue;
            }
            const SIZE_T size = ::GlobalSize(block);
            // Written as a subtraction so that kept + size cannot overflow. For example, with 60
            // MiB kept, a 5 MiB format is skipped but a later 3 MiB one is still kept.
            if (size > kMaxKeptBytes - kept) {
                continue;
            }
            LockedBlock locked(block);
            if (locked.Data() == nullptr) {
                continue;
            }
            const auto* bytes = static_cast<const unsigned char*>(locked.Data());
            snapshot.items_.push_back({format, std::vector<unsigned char>(bytes, bytes + size)});
            kept += size;
        }
        return snapshot;
    }

    // With the clipboard open and emptied.
    void Restore(ClipboardSystem& system) const {
        for (const Item& item : items_) {
            // A format whose copy or SetData fails is skipped, so the restore is best effort.
            // GlobalBlock frees any block the clipboard did not take.
            GlobalBlock block(CopyToBlock(system, item.bytes.data(), item.bytes.size()));
            if (block.Get() != nullptr && system.SetData(item.format, block.Get()) != nullptr) {
                block.Release();
            }
        }
    }

  private:
    struct Item {
        UINT format;
        std::vector<unsigned char> bytes;
    };
    std::vector<Item> items_;
};

bool OpenWithRetries(ClipboardSystem& system, HWND owner) {
    // Another program may be holding the clipboard. This makes up to 4 attempts with 25 ms waits
    // between them, so at most 75 ms of waiting, and never waits after the last attempt.
    for (int attempt = 1; attempt <= ClipboardText::kOpenAttempts; ++attempt) {
        if (system.Open(owner)) {
            return true;
        }
        if (attempt < ClipboardText::kOpenAttempts) {
            system.Wait(ClipboardText::kOpenRetryMs);
        }
    }
    return false;
}

}  // namespace

ClipboardSystem& ClipboardSystem::Real() {
    static ClipboardSystem system;
    return system;
}

bool ClipboardText::TrySet(HWND owner, std::u16string_view text) {
    return TrySet(owner, text, ClipboardSystem::Real());
}

bool ClipboardText::TrySet(HWND owner, std::u16string_view text, ClipboardSystem& system) {
    try {
        // Making the block first keeps the clipboard open for as short a time as possible, and a
        // failed allocation leaves the clipboard untouched.
        GlobalBlock block(TextBlock(system, text));
        if (block.Get() == nullptr || !OpenWithRetries(system, owner)) {
            return false;
        }
        OpenClipboardScope open(system);
        // The snapshot must come before Empty, which discards the current content.
        const ClipboardSnapshot previous = ClipboardSnapshot::Take(system);
        // When emptying fails, nothing is written back; the text block is freed and the clipboard
        // closes.
        if (!system.Empty()) {
            return false;
        }
        // The inner catch puts the old content back before the exception reaches the outer catch,
        // while the clipboard is still open.
        try {
            if (system.SetData(CF_UNICODETEXT, block.Get()) != nullptr) {
                block.Release();
                return true;
            }
            shell::ConfigManager::LogError(kTag, std::runtime_error("SetClipboardData a échoué."));
        } catch (...) {
            previous.Restore(system);
            throw;
        }
        // The clipboard has already been emptied at this point, so the snapshot is written back
        // before returning false.
        previous.Restore(system);
        return false;
    } catch (...) {
        shell::ConfigManager::LogError(kTag, std::current_exception());
        return false;
    }
}

std::optional<std::u16string> ClipboardText::ReadOpenClipboard() {
    return ReadOpenClipboard(ClipboardSystem::Real());
}

// The caller must have opened the clipboard; this neither opens nor closes it.
std::optional<std::u16string> ClipboardText::ReadOpenClipboard(ClipboardSystem& system) {
    try {
        if (!system.IsFormatAvailable(CF_UNICODETEXT)) {
            return std::nullopt;
        }
        const auto block = static_cast<HGLOBAL>(system.GetData(CF_UNICODETEXT));
        if (block == nullptr) {
            return std::nullopt;
        }
        // A block without its terminating zero must not be read past its end.
        const SIZE_T size = ::GlobalSize(block);
        LockedBlock locked(block);
        if (locked.Data() == nullptr) {
            return std::nullopt;
        }
        return TextCut::FromBlock(locked.Data(), size);
    } catch (...) {
        shell::ConfigManager::LogError("ClipboardText.ReadOpenClipboard", std::current_exception());
        return std::nullopt;
    }
}

}  // namespace varlune::ui
