# Key mapper decisions, text emission and input repair.
varlune_add_test(engine_windows_mapper_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/KeyMapperDecisionTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/KeyMapperEmissionTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/KeyMapperRightAltTests.cpp
    LIBS varlune_engine_test_fakes)

# Its own program: it replaces the allocation functions to count them.
varlune_add_test(engine_windows_mapper_allocation_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/KeyMapperAllocationTests.cpp ${PROJECT_SOURCE_DIR}/tests/support/AllocationCounter.cpp
    LIBS varlune_engine_test_fakes)

if(WIN32)
    varlune_add_test(engine_win32_mapper_tests
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/RealWin32ApiAnsiTests.cpp
        LIBS varlune_engine_win32)
endif()
