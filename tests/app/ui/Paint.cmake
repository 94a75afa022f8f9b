# Painting helpers and the paper theme.
varlune_add_test(ui_paint_tests
    SOURCES
        PaperArithmeticTests.cpp
        GdiplusSessionTests.cpp
        OwnerDrawnButtonGeometryTests.cpp
    LIBS varlune_ui_paint)

if(WIN32)
    # Drawing under Wine, off-screen; pictures go to the test's temporary folder, or to the
    # folder named by VARLUNE_TEST_PICTURES.
    varlune_add_test(ui_paint_win32_tests
        SOURCES
            PaintCanvas.cpp
            PaintHelpersTests.cpp
            PaperChoiceRenderTests.cpp
        LIBS varlune_ui_paint_win32)
    # Windows on the desktop (comctl32 6 through the manifest, for NM_CUSTOMDRAW).
    varlune_add_test(ui_paint_window_tests DESKTOP
        SOURCES
            PaintCanvas.cpp
            PaperWindowTests.cpp
            ${VARLUNE_MANIFEST_RC}
        LIBS varlune_ui_paint_win32)
endif()
