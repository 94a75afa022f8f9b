# The usage statistics' tests.
varlune_add_test(shell_usage_stats_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/UsageStatsCountingTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UsageStatsFileTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UsageStatsSummaryTests.cpp
    LIBS varlune_shell_store_fake varlune_shell_usage_text)

# Its own program: it replaces the allocation functions to count them.
varlune_add_test(shell_usage_stats_allocation_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/UsageStatsAllocationTests.cpp
        ${PROJECT_SOURCE_DIR}/tests/support/AllocationCounter.cpp
    LIBS varlune_shell_store_fake)

if(WIN32)
    varlune_add_test(shell_usage_stats_windows_tests
        SOURCES
            ${CMAKE_CURRENT_LIST_DIR}/WindowsStoreTestSupport.cpp
            ${CMAKE_CURRENT_LIST_DIR}/UsageStatsWindowsTests.cpp
        LIBS varlune_shell_store_windows)
endif()
