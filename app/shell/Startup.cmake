# The entry point's decisions and the tray's toggle, pause and tooltip rules (platform-free),
# and the entry point's Win32 side.
varlune_library(varlune_shell_startup
    SOURCES
        Program.cpp
        PauseTimeText.cpp
        TrayTooltip.cpp
        TrayToggle.cpp
    LIBS varlune_shell_store varlune_ui_text varlune_ui_layout)

if(WIN32)
    varlune_library(varlune_shell_startup_windows
        SOURCES
            Win32ProgramSystem.cpp
        LIBS varlune_shell_startup varlune_shell_store_windows varlune_ui_win32
        PRIVATE_LIBS advapi32 shell32 user32)
endif()
