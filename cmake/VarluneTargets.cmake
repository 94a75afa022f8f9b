# varlune_add_test(name [DESKTOP] SOURCES ... LIBS ...): one gtest executable, its cases
# discovered at test time. DESKTOP marks tests whose windows take the foreground or the
# keyboard focus: they never run beside one another.
function(varlune_add_test name)
    cmake_parse_arguments(T "DESKTOP" "" "SOURCES;LIBS" ${ARGN})
    set(serial)
    if(T_DESKTOP)
        set(serial RUN_SERIAL TRUE)
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} gmock gtest_main)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
    if(CMAKE_CROSSCOMPILING)
        # Under Wine each process start costs far more than most tests, so a test program runs
        # whole, once, rather than once per test case (and once more to list them).
        add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
        set_tests_properties(${name} PROPERTIES TIMEOUT 900 ${serial})
    else()
        gtest_discover_tests(${name}
            DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 120
            PROPERTIES TIMEOUT 300 ${serial})
    endif()
endfunction()

# varlune_add_benchmark(name SOURCES ... LIBS ...): a Google Benchmark program, also run once as a smoke test.
function(varlune_add_benchmark name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
    add_test(NAME ${name}.smoke COMMAND ${name} --benchmark_min_time=0.001)
endfunction()

# varlune_library(name SOURCES ... LIBS ...): a static library of the project, sources rooted at the top.
function(varlune_library name)
    cmake_parse_arguments(L "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} STATIC ${L_SOURCES})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${L_LIBS} PRIVATE ${L_PRIVATE_LIBS})
endfunction()
