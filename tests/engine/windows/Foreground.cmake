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
