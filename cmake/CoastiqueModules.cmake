# Helpers that keep every module's CMakeLists.txt to a few lines.

# coastique_module(NAME DIR <dir> [DEPS targets...])
# A static library of every .cpp under DIR (not recursing into folders that
# have their own CMakeLists.txt).
function(coastique_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  if(NOT srcs)
    # A module that is headers only so far.
    set(srcs ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${srcs} "// no sources yet\n")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# coastique_test(NAME [DEPS targets...])
# One GoogleTest executable from every .cpp in the calling folder.
#
# In the CI build the test programs' own code compiles at -O0 (still under the
# sanitizers): the libraries they test keep their -O1, and a test folder's
# unity file compiles in about half the time. Each program then runs as one
# ctest test (COASTIQUE_TEST_PER_PROGRAM): starting a sanitizer build of the
# game for each of its ~1000 cases took about as long as the cases
# themselves. Elsewhere every case is its own ctest test, so that
# `ctest -R Name` picks one out.
function(coastique_test name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_DEPS} test_support GTest::gtest GTest::gtest_main)
  if(CMAKE_BUILD_TYPE STREQUAL "CI")
    target_compile_options(${name} PRIVATE -O0)
  endif()
  if(TARGET test_pch AND "test_game_state" IN_LIST T_DEPS)
    target_precompile_headers(${name} REUSE_FROM test_pch)
  endif()
  if(COASTIQUE_TEST_PER_PROGRAM)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      ENVIRONMENT "COASTIQUE_ASSETS=${PROJECT_SOURCE_DIR}/assets")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "COASTIQUE_ASSETS=${PROJECT_SOURCE_DIR}/assets")
  endif()
endfunction()
