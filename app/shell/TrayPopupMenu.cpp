/*
 * Turns the TrayMenu model into a Win32 popup menu, building submenus recursively, and shows it at
 * the cursor. Fill stops at the first call Windows refuses and returns false. BuildPopupMenu then
 * returns null, and UniqueMenu destroys whatever was partly built.
 */
#include "app/shell/TrayPopupMenu.h"

namespace varlune::shell {

namespace {

const wchar_t* Wide(const std::u16string& text) {
    // Relies on wchar_t being 16-bit UTF-16 on Windows, the same layout as char16_t.
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

bool Fill(HMENU target, const std::vector<TrayMenuItem>& items) {
    for (const auto& item : items) {
        const UINT grayed = item.grayed ? MF_GRAYED : 0;
        switch (item.kind) {
            case TrayMenuItemKind::Separator:
                if (!::AppendMenuW(target, MF_SEPARATOR, 0, nullptr)) {
                    return false;
                }
                break;
            case TrayMenuItemKind::Submenu: {
                // The submenu is owned here until it is appended, so a failure destroys it.
                UniqueMenu sub(::CreatePopupMenu());
                if (!sub || !Fill(sub.get(), item.items)) {
                    return false;
                }
                if (!::AppendMenuW(target, MF_POPUP | MF_STRING | grayed,
                                   reinterpret_cast<UINT_PTR>(sub.get()), Wide(item.text))) {
                    return false;
                }
                sub.release();  // the parent destroys it now
                break;
            }
            case TrayMenuItemKind::Command: {
                const UINT checked = item.check == TrayMenuCheck::Checked ? MF_CHECKED : 0;
                if (!::AppendMenuW(target, MF_STRING | grayed | checked,
                                   static_cast<UINT_PTR>(item.id), Wide(item.text))) {
                    return false;
                }
                break;
            }
        }
    }
    // A radio mark covers the run of commands between the separators around it.
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (items[k].check != TrayMenuCheck::Radio) {
            continue;
        }
        // Positions equal item indices because each item appends exactly one entry. For [A, B,
        // separator, C (radio), D], k is 3, the run is positions 3 to 4, and C gets the mark.
        std::size_t first = k;
        std::size_t last = k;
        auto inRun = [&items](std::size_t i) {
            // Separators, submenus and commands with id 0 end a run.
            return items[i].kind == TrayMenuItemKind::Command && items[i].id != 0;
        };
        while (first > 0 && inRun(first - 1)) {
            --first;
        }
        while (last + 1 < items.size() && inRun(last + 1)) {
            ++last;
        }
        if (!::CheckMenuRadioItem(target, static_cast<UINT>(first), static_cast<UINT>(last),
                                  static_cast<UINT>(k), MF_BYPOSITION)) {
            return false;
        }
    }
    return true;
}

}  // namespace

UniqueMenu BuildPopupMenu(const TrayMenu& menu) {
    UniqueMenu popup(::CreatePopupMenu());
    if (!popup || !Fill(popup.get(), menu.items)) {
        return nullptr;
    }
    return popup;
}

TrayMenuShown ShowTrayMenu(ITrayShell& shell, HWND hiddenWindow, const TrayMenu& menu) {
    TrayMenuShown shown;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const HWND foreground = ::GetForegroundWindow();
    // Null when the hidden window already had the foreground.
    shown.rememberedForeground = foreground == hiddenWindow ? nullptr : foreground;
    UniqueMenu popup = BuildPopupMenu(menu);
    if (!popup) {
        // A failed build still returns the remembered foreground, with built false.
        return shown;
    }
    shown.built = true;
    // Without the foreground the menu would not close when the user clicks elsewhere.
    ::SetForegroundWindow(hiddenWindow);
    shell.TrackPopupMenuEx(popup.get(), TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, cursor.x, cursor.y,
                           hiddenWindow);
    shell.PostMessageW(hiddenWindow, WM_NULL, 0, 0);
    return shown;
}

}  // namespace varlune::shell
