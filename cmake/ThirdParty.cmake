# Third-party code comes from Debian packages; nothing is downloaded.

# googletest is built from Debian's source package in both builds.
set(VARLUNE_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "googletest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory("${VARLUNE_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/third_party/googletest" EXCLUDE_FROM_ALL)
include(GoogleTest)

# nlohmann/json is header-only: copy its headers so that the cross compiler never
# sees the host's /usr/include.
set(VARLUNE_NLOHMANN_SOURCE_DIR "/usr/include/nlohmann" CACHE PATH "nlohmann/json headers")
set(VARLUNE_THIRD_PARTY_INCLUDE "${CMAKE_BINARY_DIR}/third_party/include")
file(COPY "${VARLUNE_NLOHMANN_SOURCE_DIR}" DESTINATION "${VARLUNE_THIRD_PARTY_INCLUDE}")
add_library(varlune_nlohmann_json INTERFACE)
target_include_directories(varlune_nlohmann_json SYSTEM INTERFACE "${VARLUNE_THIRD_PARTY_INCLUDE}")

# Google Benchmark exists only as a host library.
set(VARLUNE_BENCHMARKS OFF)
if(NOT CMAKE_CROSSCOMPILING)
    find_package(benchmark QUIET)
    if(benchmark_FOUND)
        set(VARLUNE_BENCHMARKS ON)
    endif()
endif()
