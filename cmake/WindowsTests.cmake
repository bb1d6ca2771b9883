# What the suites need to run on Windows under Wine (see cmake/Windows.cmake).

# Under Wine each start of a program costs most of a second, more than most cases take: a
# GoogleTest executable runs its cases in a few starts, each a share of them (GoogleTest's own
# sharding), rather than as a test per case, which a start of its own each would make a hundred
# times as long in all. The shares run side by side, so that the longest suites set no floor.
set(GTEST_SHARDS 4)
function(gtest_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 discover "NO_PRETTY_VALUES" "" "PROPERTIES")
  math(EXPR last "${GTEST_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(name ${target}/${shard})
    add_test(NAME ${name} COMMAND ${target})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION
                         "GTEST_TOTAL_SHARDS=set:${GTEST_SHARDS};GTEST_SHARD_INDEX=set:${shard}")
    if(discover_PROPERTIES)
      set_tests_properties(${name} PROPERTIES ${discover_PROPERTIES})
    endif()
  endforeach()
endfunction()

# How a Windows program names a file of the build machine's by its full path: on Wine's drive Z:,
# which holds the whole Linux file system. Without it, the path would lie on the current drive.
set(BUILD_DRIVE Z:)
