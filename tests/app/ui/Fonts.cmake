# Font specs, caches, registration order, fallback chains and coverage rules, over a fake GDI.
varlune_add_test(ui_fonts_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/FontsTests.cpp
    LIBS varlune_ui_fonts varlune_shell_store_fake)

# The committed font files: names, weights and the coverage they promise (no source fonts
# needed). Debian's python has python3-fonttools (tools/setup.sh).
find_program(VARLUNE_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(VARLUNE_SYSTEM_PYTHON3 AND NOT WIN32)
    add_test(NAME ui_fonts_generated_files
        COMMAND ${VARLUNE_SYSTEM_PYTHON3} ${PROJECT_SOURCE_DIR}/tools/generate-fonts.py --verify)
endif()

if(WIN32)
    # Real registration and GDI font matching under Wine.
    varlune_add_test(ui_fonts_win32_tests
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/FontsWin32Tests.cpp
        LIBS varlune_ui_fonts varlune_ui_win32)
endif()
