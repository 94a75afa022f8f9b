# The scripted Windows and typing host that engine tests link.
varlune_library(varlune_engine_test_fakes
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/fakes/FakeWin32Api.cpp
    LIBS varlune_engine_windows)

varlune_add_test(engine_windows_boundary_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/EngineEventsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ShortcutModifiersTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/NullWindowsTypingHostTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SecureInputProbeTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SecureInputFocusTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/LayoutLoaderTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/EngineValuesTests.cpp
    LIBS varlune_engine_test_fakes)

if(WIN32)
    # Its windows take the foreground.
    varlune_add_test(engine_win32_boundary_tests DESKTOP
        SOURCES
            ${CMAKE_CURRENT_LIST_DIR}/RealWin32ApiTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/SecureInputDetectorTests.cpp
        LIBS varlune_engine_win32)
endif()
