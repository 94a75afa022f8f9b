# Tests of the window helpers: the arithmetic on the host, the windows for real under Wine.
varlune_add_test(ui_layout_tests
    SOURCES
        WindowSizingTests.cpp
        ScrollStateTests.cpp
        WindowPlacementTests.cpp
        TextCutTests.cpp
    LIBS varlune_ui_layout)

if(WIN32)
    varlune_add_test(ui_window_tests
        SOURCES NativeWindowTests.cpp
        LIBS varlune_ui_window varlune_shell_store_fake)
    # These take the focus and the clipboard: they run alone.
    varlune_add_test(ui_navigation_tests DESKTOP
        SOURCES NavigationTests.cpp
        LIBS varlune_ui_window varlune_shell_store_fake)
    varlune_add_test(ui_clipboard_tests DESKTOP
        SOURCES ClipboardTextTests.cpp
        LIBS varlune_ui_window varlune_shell_store_fake)
endif()
