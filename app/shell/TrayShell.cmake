# The tray's menu model and commands, its notification icon's logic and, on Windows, the
# popup menu, the shell calls and the icon pictures.
varlune_library(varlune_tray_shell
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/TrayMenuModel.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TrayMenuSettings.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TrayMenuCommands.cpp
        ${CMAKE_CURRENT_LIST_DIR}/NotifyIconRecord.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TrayNotifyIcon.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TrayIconPixels.cpp
    LIBS varlune_ui_text varlune_shell_store varlune_shell_startup varlune_engine_windows)

if(WIN32)
    varlune_library(varlune_tray_shell_win32
        SOURCES
            ${CMAKE_CURRENT_LIST_DIR}/Win32TrayShell.cpp
            ${CMAKE_CURRENT_LIST_DIR}/TrayPopupMenu.cpp
            ${CMAKE_CURRENT_LIST_DIR}/TrayIcon.cpp
        LIBS varlune_tray_shell varlune_engine_win32
        PRIVATE_LIBS user32 gdi32 shell32 wtsapi32)
endif()
