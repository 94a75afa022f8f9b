# Tests of the tray's menu model, commands and notification icon.
varlune_add_test(tray_shell_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/TrayMenuModelTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TrayMenuCommandsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TrayNotifyIconTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TrayIconPixelsTests.cpp
    LIBS varlune_tray_shell varlune_shell_store_fake)

if(WIN32)
    # Menus and icons on the real system; the menu test brings its window to the foreground.
    varlune_add_test(tray_shell_win32_tests DESKTOP
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/TrayShellWin32Tests.cpp
        LIBS varlune_tray_shell_win32 varlune_shell_store_fake gdi32 user32 shell32)
endif()

if(WIN32)
    # The embedded picture scaled as the tray scales it.
    varlune_add_test(tray_picture_tests
        SOURCES
            ${CMAKE_CURRENT_LIST_DIR}/TrayPictureTests.cpp
            ${PROJECT_SOURCE_DIR}/tests/app/ui/PaintCanvas.cpp
        LIBS varlune_application_start)
endif()
