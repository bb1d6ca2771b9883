/*
 * Gives each test a randomly named directory on the real file system and moves whole files in and
 * out of it as raw bytes. The constructor settles the path once, and the other methods resolve
 * names against it through At. Problems in creating, reading or writing are reported as test
 * failures, while the removal at the end ignores errors.
 */
#include "tests/core/ProgramDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "core/FolderLock.h"
#include "core/Utf8Path.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
  // Binary mode keeps "\r\n" as two bytes on Windows too, so comparisons are exact. A file that
  // cannot be opened fails the test without stopping it.
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ProgramDir::ProgramDir() {
  std::mt19937 generator{std::random_device{}()};
  for (int tries = 0; tries < 100 && path_.empty(); ++tries) {
    const fs::path candidate =
        fs::temp_directory_path() / ("ProVokaro2-test-" + std::to_string(generator()));
    // create_directory returns false when the directory already exists, so a name in use leads to
    // another try.
    if (fs::create_directory(candidate)) path_ = Utf8Text(candidate) + "/";
  }
  if (path_.empty()) ADD_FAILURE() << "no temporary directory";
}

ProgramDir::~ProgramDir() {
  // The overload taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(Utf8Path(path_), ignored);
}

void ProgramDir::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(At(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_TRUE(out) << name;
}

std::string ProgramDir::Read(std::string_view name) const { return ReadBytes(At(name)); }

bool ProgramDir::Exists(std::string_view name) const { return fs::exists(At(name)); }

void ProgramDir::MakeReadOnly(std::string_view name) const {
  fs::permissions(At(name),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

std::map<std::string, std::string> ProgramDir::Snapshot() const {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(Utf8Path(path_))) {
    const std::string name = Utf8Name(entry.path());
    if (name == kLockFile) continue;
    // The walk does not descend: a subfolder shows only as "<folder>", whatever it holds.
    entries[name] = entry.is_regular_file() ? ReadBytes(entry.path()) : "<folder>";
  }
  return entries;
}

std::filesystem::path ProgramDir::At(std::string_view name) const {
  return Utf8Path(path_ + std::string(name));
}

std::string Fixture(std::string_view name) {
  return ReadBytes(fs::path(FIXTURE_DIR) / std::string(name));
}
