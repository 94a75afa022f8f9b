# The editing model of the text boxes the windows draw themselves, platform-free.
varlune_library(varlune_ui_editing
    SOURCES
        TextEditBuffer.cpp
        TextEditBufferCaret.cpp
        TextEditKeys.cpp
        TextEditValues.cpp
    LIBS varlune_engine_core)
