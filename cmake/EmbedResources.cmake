# varlune_embed_resources(target BASE dir FILES ...): a static library holding each file's bytes,
# named by its path relative to BASE, in the table that engine/core/EmbeddedResources reads.
function(varlune_embed_resources target)
    cmake_parse_arguments(R "" "BASE" "FILES" ${ARGN})
    set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_data.cpp")
    set(abs_files)
    foreach(f IN LISTS R_FILES)
        list(APPEND abs_files "${R_BASE}/${f}")
    endforeach()
    add_custom_command(
        OUTPUT "${out}"
        COMMAND "${CMAKE_COMMAND}" "-DOUT=${out}" "-DBASE=${R_BASE}" "-DFILES=${R_FILES}"
                -P "${PROJECT_SOURCE_DIR}/cmake/GenerateResources.cmake"
        DEPENDS ${abs_files} "${PROJECT_SOURCE_DIR}/cmake/GenerateResources.cmake"
        COMMENT "Embedding resources into ${target}"
        VERBATIM)
    add_library(${target} STATIC "${out}")
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
endfunction()
