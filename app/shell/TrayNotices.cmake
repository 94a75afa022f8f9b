# The tray's windows, start-up notices, activation, lockable-layer sync and system-layout check;
# on Windows, the real layout probe.
target_sources(varlune_ui_text PRIVATE ${PROJECT_SOURCE_DIR}/app/ui/AppTextTrayNotices.cpp)

varlune_library(varlune_tray_notices
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/TrayWindows.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TrayActivation.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TrayNotices.cpp
        ${CMAKE_CURRENT_LIST_DIR}/LockableLayerSync.cpp
        ${CMAKE_CURRENT_LIST_DIR}/LayerDisplay.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SystemLayoutCheck.cpp
    LIBS varlune_tray_shell varlune_ui_text varlune_shell_store varlune_engine_windows)

if(WIN32)
    varlune_library(varlune_tray_notices_win32
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/Win32KeyboardLayoutProbe.cpp
        LIBS varlune_tray_notices
        PRIVATE_LIBS user32)
endif()
