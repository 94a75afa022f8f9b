# Start with Windows: the rules over a fake system on every build, the real shortcut, approval
# value and start-up task under Windows.
varlune_add_test(shell_autostart_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/AutoStartTests.cpp
    LIBS varlune_shell_autostart varlune_shell_store_fake)

if(WIN32)
    varlune_add_test(shell_autostart_windows_tests
        SOURCES
            ${CMAKE_CURRENT_LIST_DIR}/AutoStartWindowsTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/StartupTaskWinRtTests.cpp
        LIBS varlune_shell_autostart varlune_shell_store_fake varlune_engine_win32 shell32 ole32
             advapi32 uuid)
endif()
