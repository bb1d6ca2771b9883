# The folder of core/platform/ that holds this system's implementations, and of tests/core/ that
# holds its own tests.
if(WIN32)
  set(PLATFORM windows)
else()
  set(PLATFORM posix)
endif()
