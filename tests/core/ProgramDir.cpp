#include "tests/core/ProgramDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ProgramDir::ProgramDir() {
  std::string pattern = (fs::temp_directory_path() / "ProVokaro2-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
  path_ = pattern + "/";
}

ProgramDir::~ProgramDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void ProgramDir::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path_ + std::string(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_TRUE(out) << name;
}

std::string ProgramDir::Read(std::string_view name) const {
  return ReadBytes(path_ + std::string(name));
}

bool ProgramDir::Exists(std::string_view name) const {
  return fs::exists(path_ + std::string(name));
}

void ProgramDir::MakeReadOnly(std::string_view name) const {
  fs::permissions(path_ + std::string(name),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

std::map<std::string, std::string> ProgramDir::Snapshot() const {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(path_)) {
    const std::string name = entry.path().filename().string();
    entries[name] = entry.is_regular_file() ? ReadBytes(entry.path()) : "<folder>";
  }
  return entries;
}

std::string Fixture(std::string_view name) {
  return ReadBytes(fs::path(FIXTURE_DIR) / std::string(name));
}
