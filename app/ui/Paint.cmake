# Painting helpers and the paper theme: the arithmetic in both builds, the drawing on Windows.
varlune_library(varlune_ui_paint
    SOURCES
        PaperColour.cpp
        PaperPalette.cpp
        PaperGeometry.cpp
        RoundedButtonColours.cpp
        OwnerDrawnButtonGeometry.cpp
        IconMask.cpp
        GdiplusSession.cpp)

if(WIN32)
    varlune_library(varlune_ui_paint_win32
        SOURCES
            PaintBuffer.cpp
            Gdiplus.cpp
            GdiHelpers.cpp
            HighContrast.cpp
            PaperPaletteCurrent.cpp
            PaperChoice.cpp
        LIBS varlune_ui_paint varlune_ui_win32 varlune_engine_core gdiplus ole32)
endif()
