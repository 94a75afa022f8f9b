# The tray's windows, notices, activation, lockable-layer sync and system-layout check over
# fakes; under Windows, the real keyboard layout probe.
varlune_add_test(tray_notices_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/TrayWindowsTests.cpp
    LIBS varlune_tray_notices varlune_shell_store_fake)
