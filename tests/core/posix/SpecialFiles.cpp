/*
 * Offers two paths that are not regular files, each with the function that creates it: endless
 * input and a pipe.
 */
#include "tests/core/SpecialFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

std::vector<SpecialFile> SpecialFiles() {
  return {{"LinkToAnEndlessDevice", "English.dat",
           [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
          {"NamedPipe", "Kidou.dat",
           [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }}};
}
