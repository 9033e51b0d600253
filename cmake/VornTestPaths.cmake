# vorn_test_paths(<target>): lets the test or benchmark <target> find its folders through
# tests/support/TestPaths.h. The compiled code holds each folder only relative to the build root or
# the source root, which is the same in every clone, so that clones in different folders share the
# compiler cache's entries; the program finds the roots from its own path when it runs. The
# program's own folder, relative to the build root, is where its executables are (a static library
# of test code is built beside the test programs that link it).
function(vorn_test_paths target)
  file(RELATIVE_PATH source_root "${CMAKE_BINARY_DIR}" "${CMAKE_SOURCE_DIR}")
  file(RELATIVE_PATH test_sources "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  file(RELATIVE_PATH test_build "${CMAKE_BINARY_DIR}" "${CMAKE_CURRENT_BINARY_DIR}")
  file(RELATIVE_PATH run_folder "${CMAKE_BINARY_DIR}" "${VORN_RUN_DIR}")
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_compile_definitions(${target} PRIVATE
    VORN_PATHS_PROGRAM_FOLDER="$<PATH:RELATIVE_PATH,$<TARGET_FILE_DIR:${target}>,${CMAKE_BINARY_DIR}>"
    VORN_PATHS_SOURCE_ROOT="${source_root}"
    VORN_PATHS_TEST_SOURCES="${test_sources}"
    VORN_PATHS_TEST_BUILD="${test_build}"
    VORN_PATHS_RUN_FOLDER="${run_folder}")
endfunction()

# vorn_test_built_file(<target> <macro> <built target>): defines <macro> for <target> as the file
# of <built target> relative to the build root, for vorn_test::builtFile().
function(vorn_test_built_file target macro built)
  target_compile_definitions(${target} PRIVATE
    ${macro}="$<PATH:RELATIVE_PATH,$<TARGET_FILE:${built}>,${CMAKE_BINARY_DIR}>")
endfunction()
