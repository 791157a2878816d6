# A user's build on a machine with a compiler and CMake alone: the README's
# `cmake -B build && cmake --build build` on a fresh tree, with GoogleTest
# hidden from CMake. It must configure, say that the tests are left out,
# build both programs, and the program must print the example's trace.
#   cmake -DSOURCE_DIR=... -DBINARY_DIR=... -DCXX=... -P plain_build.cmake
file(REMOVE_RECURSE ${BINARY_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -DCMAKE_CXX_COMPILER=${CXX}
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  OUTPUT_VARIABLE configure_output ERROR_VARIABLE configure_output RESULT_VARIABLE configure_status)
if(NOT configure_status EQUAL 0)
  message(FATAL_ERROR "configure failed without GoogleTest:\n${configure_output}")
endif()
if(NOT configure_output MATCHES "GoogleTest not found: the programs are built without the test suite")
  message(FATAL_ERROR "configure did not say that the tests are left out:\n${configure_output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --parallel 2
                OUTPUT_VARIABLE build_output ERROR_VARIABLE build_output RESULT_VARIABLE build_status)
if(NOT build_status EQUAL 0)
  message(FATAL_ERROR "build failed without GoogleTest:\n${build_output}")
endif()
if(EXISTS ${BINARY_DIR}/tests)
  message(FATAL_ERROR "the tests were configured although GoogleTest was hidden")
endif()
foreach(program mirel mirel-explain)
  if(NOT EXISTS ${BINARY_DIR}/${program})
    message(FATAL_ERROR "${program} was not built")
  endif()
endforeach()
execute_process(COMMAND ${BINARY_DIR}/mirel road.c WORKING_DIRECTORY ${SOURCE_DIR}/examples
                OUTPUT_VARIABLE trace RESULT_VARIABLE status)
file(READ ${SOURCE_DIR}/examples/road.out expected)
if(NOT status EQUAL 0 OR NOT trace STREQUAL expected)
  message(FATAL_ERROR "the plain build's mirel printed, with status ${status}:\n${trace}")
endif()
file(REMOVE_RECURSE ${BINARY_DIR})
