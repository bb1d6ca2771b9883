# Fails, naming every place, where a C++ source differs from what clang-format makes of it under
# the repository's .clang-format. Globbed when it runs, so that a new file is checked without
# configuring anew:
#   cmake -DCLANG_FORMAT=clang-format -P cmake/CheckFormat.cmake
get_filename_component(root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(patterns)
foreach(folder app bench core data drill fuzz tests ui)
  list(APPEND patterns ${root}/${folder}/*.cpp ${root}/${folder}/*.h)
endforeach()
file(GLOB_RECURSE sources ${patterns})
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${sources} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Sources differ from their clang-format layout; clang-format -i fixes them.")
endif()
