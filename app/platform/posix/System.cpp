/*
 * Answers the program's questions about its system with POSIX and standard library calls, telling
 * files apart by identity rather than by path.
 */
#include "app/System.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

using namespace core;

// Needs argc of at least 1; with argc 3, the range copies argv[1] and argv[2].
std::vector<std::string> Arguments(int argc, char* argv[]) { return {argv + 1, argv + argc}; }

Environment TheEnvironment() { return {std::getenv("XDG_DATA_HOME"), std::getenv("HOME")}; }

Console OpenConsole() { return {std::cout, std::cerr}; }

bool IsDeviceOrPipe(const std::string& path) {
  struct stat file {};
  return ::stat(path.c_str(), &file) == 0 && !S_ISREG(file.st_mode) && !S_ISDIR(file.st_mode);
}

bool IsOwnOutput(const std::string& path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) return false;
  for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat output {};
    // Inode numbers are unique only within one device, so both must match; a closed stream fails
    // fstat and is skipped.
    if (::fstat(stream, &output) == 0 && output.st_dev == file.st_dev &&
        output.st_ino == file.st_ino) {
      return true;
    }
  }
  return false;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  // Passing an error_code makes equivalent return false on failure instead of throwing.
  std::error_code missing;  // a file that is not there is no other one
  return std::filesystem::equivalent(a, b, missing);
}

bool SameFileName(std::string_view a, std::string_view b) { return a == b; }
