#include "tests/support/ProgramDir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/Cp932.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMissing = "<missing>";

void Require(bool done, const std::string& what) {
  if (!done) throw std::runtime_error("test program directory: " + what);
}

}  // namespace

ProgramDir::ProgramDir() {
  std::string pattern = (fs::temp_directory_path() / "ProVokaro2-test-XXXXXX").string();
  Require(::mkdtemp(pattern.data()) != nullptr, "mkdtemp failed");
  path_ = pattern + "/";
}

ProgramDir::~ProgramDir() {
  std::error_code ignored;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void ProgramDir::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(static_cast<bool>(out), "cannot write " + std::string(name));
}

void ProgramDir::WriteSjis(std::string_view name, std::string_view utf8) const {
  const Cp932Result encoded = EncodeCp932(utf8);
  Require(encoded.text.has_value(), "not code page 932: " + std::string(utf8));
  Write(name, *encoded.text);
}

std::string ProgramDir::Read(std::string_view name) const {
  std::ifstream in(Path(name), std::ios::binary);
  if (!in) return std::string(kMissing);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ProgramDir::ReadSjis(std::string_view name) const {
  const std::string bytes = Read(name);
  if (bytes == kMissing) return bytes;
  const Cp932Result decoded = DecodeCp932(bytes);
  return decoded.text ? *decoded.text : "<not code page 932>";
}

bool ProgramDir::Exists(std::string_view name) const { return fs::exists(Path(name)); }

void ProgramDir::MakeReadOnly(std::string_view name) const {
  fs::permissions(Path(name),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

void ProgramDir::MakeWritable(std::string_view name) const {
  fs::permissions(Path(name), fs::perms::owner_write, fs::perm_options::add);
}

std::map<std::string, std::string> ProgramDir::Snapshot() const {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(path_)) {
    const std::string name = entry.path().filename().string();
    entries[name] = entry.is_regular_file() ? Read(name) : "<folder>";
  }
  return entries;
}

Start ProgramDir::StartUp(ModVokaro2& m) const {
  Start start = ::StartUp(m, path_);
  Require(start.outcome == StartOutcome::Run,
          "the start failed: " + (start.error ? Describe(*start.error) : std::string("silently")));
  return start;
}
