# Accessible names, chips, light buttons and links, on real windows under Wine.
if(WIN32)
    varlune_add_test(ui_controls_tests DESKTOP
        SOURCES
            AccessibleNameTests.cpp
            OwnerDrawnControlsTests.cpp
            PaintCanvas.cpp
            ${VARLUNE_MANIFEST_RC}
        LIBS varlune_ui_controls varlune_shell_store_fake)
endif()
