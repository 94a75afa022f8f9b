# Text measuring and drawing with font fallback, rich text wrapping and the drawing seam they
# go through: platform-free, over a canvas and a text measurer (GDI ones in varlune_ui_paint_win32).
varlune_library(varlune_ui_canvas
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/RecordingCanvas.cpp
        ${CMAKE_CURRENT_LIST_DIR}/FontCoverageCache.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TextRun.cpp
        ${CMAKE_CURRENT_LIST_DIR}/RichTextWords.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PaperText.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PaperTextRuns.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PaperChoiceDrawing.cpp
    LIBS varlune_ui_fonts varlune_ui_paint varlune_engine_core)
