# Game registry, lockable layers, foreground monitor and compatibility rules.
varlune_add_test(engine_windows_foreground_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/GameRegistryTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/MaintainableLayerManagerTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CompatibilityRulesTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ForegroundMonitorTests.cpp
    LIBS varlune_engine_test_fakes)

if(WIN32)
    varlune_add_test(engine_windows_foreground_win32_tests DESKTOP
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/ForegroundMonitorWin32Tests.cpp
        LIBS varlune_engine_win32)
endif()

if(WIN32)
    # A measurement, not a test: how long the foreground poll holds the UI thread.
    add_executable(engine_foreground_poll_stall ${CMAKE_CURRENT_LIST_DIR}/stall/ForegroundPollStall.cpp)
    target_link_libraries(engine_foreground_poll_stall PRIVATE varlune_engine_win32)
    target_include_directories(engine_foreground_poll_stall PRIVATE "${PROJECT_SOURCE_DIR}")
    target_link_options(engine_foreground_poll_stall PRIVATE -municode)
endif()
