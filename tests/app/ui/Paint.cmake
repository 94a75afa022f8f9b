# Painting helpers and the paper theme.
varlune_add_test(ui_paint_tests
    SOURCES
        PaperArithmeticTests.cpp
        GdiplusSessionTests.cpp
    LIBS varlune_ui_paint)

if(WIN32)
    # Drawing under Wine, off-screen: pictures are written to the test's temporary folder.
    varlune_add_test(ui_paint_win32_tests
        SOURCES
            PaintCanvas.cpp
            PaintHelpersTests.cpp
            PaperChoiceRenderTests.cpp
        LIBS varlune_ui_paint_win32)
endif()
