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
        CombiningDisplay.cpp)
