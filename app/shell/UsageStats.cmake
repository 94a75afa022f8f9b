# The usage statistics. The store joins the shell's store library, whose ProcessStore owns it;
# its durations and share text need the interface texts, which build on that library.
target_sources(varlune_shell_store PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/StatsFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UsageStats.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UsageStatsRules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UsageStatsFile.cpp)

varlune_library(varlune_shell_usage_text
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/UsageStatsSummary.cpp
    LIBS varlune_shell_store varlune_ui_text)
