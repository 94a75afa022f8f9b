# The tray's windows, notices, activation, lockable-layer sync and system-layout check over
# fakes; under Windows, the real keyboard layout probe.
varlune_add_test(tray_notices_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/TrayWindowsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TrayNoticesTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TrayActivationTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/LockableLayerSyncTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/LayerDisplayTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SystemLayoutCheckTests.cpp
    LIBS varlune_tray_notices varlune_shell_store_fake)

if(WIN32)
    varlune_add_test(tray_notices_win32_tests DESKTOP
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/SystemLayoutProbeWin32Tests.cpp
        LIBS varlune_tray_notices_win32 user32)
endif()
