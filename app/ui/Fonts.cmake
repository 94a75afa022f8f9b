# Font specs, window and process font caches, the embedded families and their coverage rules.
# Platform-free, with GDI behind IFontPlatform in the Windows build.
if(WIN32)
    set(UI_FONT_SYSTEM_SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/GdiFontPlatform.cpp
        ${CMAKE_CURRENT_LIST_DIR}/GlyphCoverage.cpp)
    set(UI_FONT_SYSTEM_LIBS gdi32)
else()
    set(UI_FONT_SYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/FontPlatformUnavailable.cpp)
    set(UI_FONT_SYSTEM_LIBS)
endif()
varlune_library(varlune_ui_fonts
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/FontRequest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/WindowFonts.cpp
        ${CMAKE_CURRENT_LIST_DIR}/AppFonts.cpp
        ${CMAKE_CURRENT_LIST_DIR}/FontCoverage.cpp
        ${UI_FONT_SYSTEM_SOURCES}
    LIBS varlune_shell_store varlune_engine_core ${UI_FONT_SYSTEM_LIBS})
