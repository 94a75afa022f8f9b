# Accessible names, owner-drawn chip and light buttons, and links (Windows build only).
if(WIN32)
    varlune_library(varlune_ui_controls
        SOURCES
            AccessibleName.cpp
            ChipButton.cpp
            LightButton.cpp
            LinkBehavior.cpp
        LIBS varlune_ui_paint_win32 varlune_ui_window comctl32)
endif()
