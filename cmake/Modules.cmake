# kordavin_library(NAME DIR [RECURSIVE] DEPS ...): a static library of every .cpp
# directly in DIR, or with RECURSIVE in DIR and all its folders (the ui library
# takes one folder per feature). Files are found by glob so that adding a source
# needs no edit here.
function(kordavin_library name dir)
    cmake_parse_arguments(ARG "RECURSIVE" "" "DEPS" ${ARGN})
    if(ARG_RECURSIVE)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    else()
        file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    endif()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_compile_options(${name} PRIVATE ${KORDAVIN_WARNINGS})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# kordavin_test(NAME DIR [RECURSIVE] DEPS ...): one GoogleTest program of every .cpp
# in tests/DIR (with RECURSIVE, in its folders too). Its main
# (tests/support/test_main.cpp) fixes locale, time zone and Qt platform.
function(kordavin_test name dir)
    cmake_parse_arguments(ARG "RECURSIVE" "" "DEPS" ${ARGN})
    if(ARG_RECURSIVE)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
    else()
        file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
    endif()
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_compile_options(${name} PRIVATE ${KORDAVIN_WARNINGS})
    target_link_libraries(${name} PRIVATE kordavin_test_support ${ARG_DEPS} GTest::gtest GTest::gmock)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        DISCOVERY_TIMEOUT 60)
endfunction()
