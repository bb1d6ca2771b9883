# What the suites need to run on Windows under Wine (see cmake/Windows.cmake).

# Under Wine each start of a program costs most of a second, more than most cases take: a
# GoogleTest executable runs as one test, all its cases in one start, rather than as a test per
# case, which a start of its own each would make a hundred times as long in all.
function(gtest_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 discover "NO_PRETTY_VALUES" "" "PROPERTIES")
  add_test(NAME ${target} COMMAND ${target})
  if(discover_PROPERTIES)
    set_tests_properties(${target} PROPERTIES ${discover_PROPERTIES})
  endif()
endfunction()

# How a Windows program names a file of the build machine's by its full path: on Wine's drive Z:,
# which holds the whole Linux file system. Without it, the path would lie on the current drive.
set(BUILD_DRIVE Z:)
