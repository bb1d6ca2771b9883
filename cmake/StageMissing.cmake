# Copies the delivered file FROM to TO in the program directory, unless something is there
# already: once staged, a data file is the learner's, and no build may replace it. The copy is
# moved into place whole, so that a build cut short leaves no torn file to be kept, and never over
# a file that appeared meanwhile.
#   cmake -DFROM=<delivered file> -DTO=<staged file> -P cmake/StageMissing.cmake
if(EXISTS ${TO} OR IS_SYMLINK ${TO})
  return()
endif()
get_filename_component(folder ${TO} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
file(COPY_FILE ${FROM} ${TO}.staging)
# CMake makes the move without replacing by a hard link, and leaves the old name behind.
file(RENAME ${TO}.staging ${TO} NO_REPLACE RESULT moved)
file(REMOVE ${TO}.staging)
if(NOT moved STREQUAL "0" AND NOT moved STREQUAL "NO_REPLACE")
  message(FATAL_ERROR "Cannot stage ${TO}: ${moved}")
endif()
