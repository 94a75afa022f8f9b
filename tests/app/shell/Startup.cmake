# Tests of the entry point's decisions and of the toggle, pause and tooltip rules; under Wine,
# the single-instance rules between two real processes.
varlune_add_test(shell_startup_tests
    SOURCES
        ProgramTests.cpp
        TrayToggleTests.cpp
    LIBS varlune_shell_startup varlune_shell_store_fake)
