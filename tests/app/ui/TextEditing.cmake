# Tests of the text editing model.
varlune_add_test(ui_editing_tests
    SOURCES
        TextEditBufferTests.cpp
        TextEditWordsTests.cpp
        TextEditKeysTests.cpp
    LIBS varlune_ui_editing)
