# Window helpers: sizing, scrolling, placement and text cuts, platform-free; then the Win32
# window classes, chrome, DPI, control layout, scrolling, dialog navigation and clipboard.
varlune_library(varlune_ui_layout
    SOURCES
        WindowSizing.cpp
        SettingsScrollState.cpp
        WindowScrollState.cpp
        WindowPlacement.cpp
        TextCut.cpp
        DigitEditFilter.cpp
        CombiningDisplay.cpp
    LIBS varlune_shell_store)

if(WIN32)
    varlune_library(varlune_ui_window
        SOURCES
            Win32Error.cpp
            NativeWindowServices.cpp
            NativeWindow.cpp
            NativeWindowMetrics.cpp
            ControlLayout.cpp
            DigitEditFilterWin32.cpp
            WindowScroll.cpp
            DialogNavigation.cpp
            ClipboardText.cpp
            WindowClipboard.cpp
        LIBS varlune_ui_layout varlune_ui_win32
        PRIVATE_LIBS user32 gdi32)
endif()
