# Tests of the tray's menu model, commands and notification icon.
varlune_add_test(tray_shell_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/TrayMenuModelTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TrayMenuCommandsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TrayNotifyIconTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TrayIconPixelsTests.cpp
    LIBS varlune_tray_shell varlune_shell_store_fake)
