# The tray application: platform-free decisions and texts everywhere, the application object
# over Win32 in the Windows build only.
varlune_library(varlune_tray_application_rules
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/TrayApplicationRules.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TrayApplicationTexts.cpp
    LIBS varlune_ui_text varlune_engine_windows)

if(WIN32)
    varlune_library(varlune_tray_application
        SOURCES
            ${CMAKE_CURRENT_LIST_DIR}/TrayApplication.cpp
            ${CMAKE_CURRENT_LIST_DIR}/TrayApplicationWindow.cpp
            ${CMAKE_CURRENT_LIST_DIR}/TrayApplicationForeground.cpp
            ${CMAKE_CURRENT_LIST_DIR}/TrayApplicationMenu.cpp
            ${CMAKE_CURRENT_LIST_DIR}/TrayApplicationCleanup.cpp
            ${CMAKE_CURRENT_LIST_DIR}/TrayApplicationHosts.cpp
        LIBS
            varlune_tray_application_rules
            varlune_tray_notices_win32
            varlune_tray_shell_win32
            varlune_shell_startup
            varlune_shell_autostart
            varlune_typing_host
            varlune_ui_paint_win32
            varlune_ui_fonts
            varlune_ui_window
            varlune_ui_win32
            varlune_engine_win32
        PRIVATE_LIBS user32 wtsapi32)

    varlune_library(varlune_application_start
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/VarluneApplicationStart.cpp
        LIBS varlune_tray_application varlune_shell_startup_windows varlune_resource_data
        PRIVATE_LIBS gdiplus)
endif()

# The program itself: a GUI executable with the application manifest.
if(WIN32)
    enable_language(RC)
    add_executable(Varlune WIN32
        ${CMAKE_CURRENT_LIST_DIR}/VarluneMain.cpp
        ${VARLUNE_MANIFEST_RC})
    target_link_libraries(Varlune PRIVATE varlune_application_start)
    target_include_directories(Varlune PRIVATE "${PROJECT_SOURCE_DIR}")
    target_link_options(Varlune PRIVATE -municode)
endif()
