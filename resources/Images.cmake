# Images drawn by tools/generate-images.py; a test checks that they match the generator.
set(RESOURCE_IMAGES
    favicon-varlune.png
    flag-en.png
    flag-fr.png)
if(NOT CMAKE_CROSSCOMPILING)
    find_program(VARLUNE_PYTHON3 python3 REQUIRED)
    add_test(NAME resources_images_generated
        COMMAND "${VARLUNE_PYTHON3}" "${PROJECT_SOURCE_DIR}/tools/generate-images.py" --check
                "${CMAKE_CURRENT_SOURCE_DIR}")
endif()
