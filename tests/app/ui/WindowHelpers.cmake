# Tests of the window helpers: the arithmetic on the host, the windows for real under Wine.
varlune_add_test(ui_layout_tests
    SOURCES
        WindowSizingTests.cpp
        ScrollStateTests.cpp
        WindowPlacementTests.cpp
        TextCutTests.cpp
    LIBS varlune_ui_layout)
