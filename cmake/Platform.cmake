# The folder of each platform/ that holds this system's implementations (core/platform/,
# core/files/platform/, core/folder/platform/, ui/toolkit/platform/, app/platform/), and of
# tests/core/ that holds its own tests.
if(WIN32)
  set(PLATFORM windows)
else()
  set(PLATFORM posix)
endif()
