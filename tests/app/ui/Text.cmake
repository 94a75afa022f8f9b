# Text measuring and drawing with font fallback, rich text wrapping and the drawings that go
# through them, over a fake measurer and a recording canvas.
varlune_add_test(ui_canvas_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/PaperTextTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/RichTextWrapTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PaperChoiceDrawingTests.cpp
    LIBS varlune_ui_canvas varlune_shell_store_fake)
