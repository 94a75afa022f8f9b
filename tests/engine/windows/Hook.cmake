# Keyboard hook, shortcuts and the hook-silence watchdog.
varlune_add_test(engine_windows_hook_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/KeyboardHookTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/HookSilenceWatchdogTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/InjectedInputLoopTests.cpp
    LIBS varlune_engine_test_fakes)

if(WIN32)
    # End to end: real X key events under Wine through the real hook, mapper and emitter into a
    # real edit control. It takes the keyboard focus: it runs alone.
    add_executable(engine_typing_window ${CMAKE_CURRENT_LIST_DIR}/typing/TypingWindow.cpp)
    target_link_libraries(engine_typing_window PRIVATE varlune_engine_win32)
    target_include_directories(engine_typing_window PRIVATE "${PROJECT_SOURCE_DIR}")
    target_link_options(engine_typing_window PRIVATE -municode)
    find_program(VARLUNE_PYTHON3 python3 REQUIRED)
    add_test(NAME engine_typing_end_to_end
        COMMAND ${VARLUNE_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/typing/typing_end_to_end.py
            ${PROJECT_SOURCE_DIR}/tools/wine-run.sh $<TARGET_FILE:engine_typing_window>)
    set_tests_properties(engine_typing_end_to_end PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)
endif()
