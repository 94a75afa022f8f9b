# Tests of the tray application's platform-free decisions; under Wine, the whole program end to
# end with real X key events.
varlune_add_test(shell_tray_application_tests
    SOURCES TrayApplicationRulesTests.cpp
    LIBS varlune_tray_application_rules)

if(WIN32)
    add_executable(tray_application_harness WIN32 tray/TrayHarnessMain.cpp)
    target_include_directories(tray_application_harness PRIVATE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(tray_application_harness PRIVATE varlune_application_start)
    target_link_options(tray_application_harness PRIVATE -municode)

    add_executable(tray_test_tool tray/TrayTestTool.cpp)
    target_link_libraries(tray_test_tool PRIVATE psapi)
    target_link_options(tray_test_tool PRIVATE -municode)

    find_program(VARLUNE_PYTHON3 python3 REQUIRED)
    add_test(NAME shell_tray_end_to_end
        COMMAND ${VARLUNE_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/tray/tray_end_to_end.py
            ${PROJECT_SOURCE_DIR}/tools/wine-run.sh $<TARGET_FILE:tray_application_harness>
            $<TARGET_FILE:tray_test_tool> $<TARGET_FILE:Varlune>)
    set_tests_properties(shell_tray_end_to_end PROPERTIES RUN_SERIAL TRUE TIMEOUT 600)
endif()
