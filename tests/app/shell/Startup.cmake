# Tests of the entry point's decisions and of the toggle, pause and tooltip rules; under Wine,
# the single-instance rules between two real processes.
varlune_add_test(shell_startup_tests
    SOURCES
        ProgramTests.cpp
        TrayToggleTests.cpp
    LIBS varlune_shell_startup varlune_shell_store_fake)

if(WIN32)
    add_executable(program_startup_helper ProgramHelperMain.cpp)
    target_include_directories(program_startup_helper PRIVATE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(program_startup_helper PRIVATE varlune_shell_startup_windows)

    # Serial: every case starts processes that take the same single-instance mutexes.
    varlune_add_test(shell_startup_windows_tests DESKTOP
        SOURCES
            WindowsStoreTestSupport.cpp
            ProgramWindowsTests.cpp
        LIBS varlune_shell_startup_windows)
    add_dependencies(shell_startup_windows_tests program_startup_helper)
endif()
