# What the suites need to run on Windows under Wine (see cmake/Windows.cmake).

# A Wine server that starts cold sets up its services first, which takes longer than the five
# seconds gtest_discover_tests gives a test executable to list its tests.
function(gtest_discover_tests)
  _gtest_discover_tests(${ARGV} DISCOVERY_TIMEOUT 60)
endfunction()

# How a Windows program names a file of the build machine's by its full path: on Wine's drive Z:,
# which holds the whole Linux file system. Without it, the path would lie on the current drive.
set(BUILD_DRIVE Z:)
