/*
 * Gives one test a real folder on disk: the constructor creates it, the destructor clears it away,
 * and the calls in between write, read and list the files in it. Relative names become filesystem
 * paths in At, which joins them to path_. The code page 932 calls convert the text and leave the
 * disk to Write and Read, so both forms share one way of reporting a missing file.
 */
#include "tests/support/ProgramDir.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "core/files/FolderLock.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8Path.h"
#include "tests/support/Files.h"

using namespace core;

namespace fs = std::filesystem;

namespace {

// ReadSjis compares with this text to hand it on undecoded, so Read must return exactly it.
constexpr std::string_view kMissing = "<missing>";

void Require(bool done, const std::string& what) {
  if (!done) throw std::runtime_error("test program directory: " + what);
}

}  // namespace

ProgramDir::ProgramDir() {
  // A name of our own drawing, as Windows has no mkdtemp.
  std::mt19937 generator{std::random_device{}()};
  // create_directory gives false where the name is taken, which leaves path_ empty and draws
  // another number; other failures throw at once.
  for (int tries = 0; tries < 100 && path_.empty(); ++tries) {
    const fs::path candidate =
        fs::temp_directory_path() / ("ProVokaro2-test-" + std::to_string(generator()));
    if (fs::create_directory(candidate)) path_ = Utf8Text(candidate) + "/";
  }
  Require(!path_.empty(), "no temporary directory");
}

ProgramDir::~ProgramDir() {
  std::error_code ignored;
  // A test may have taken rights from the folder itself, and its entries cannot be removed without
  // them. Errors go to a code because an exception leaving a destructor ends the test program.
  fs::permissions(At(""), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(At(""), ignored);
}

void ProgramDir::Write(std::string_view name, std::string_view bytes) const {
  // Binary mode keeps line ends as given; text mode on Windows would write LF as CR LF.
  std::ofstream out(At(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(static_cast<bool>(out), "cannot write " + std::string(name));
}

void ProgramDir::CopyFilesTo(const ProgramDir& other) const {
  for (const fs::directory_entry& entry : fs::directory_iterator(At(""))) {
    if (!entry.is_regular_file()) continue;
    fs::copy_file(entry.path(), other.At("") / entry.path().filename(),
                  fs::copy_options::overwrite_existing);
  }
}

void ProgramDir::WriteSjis(std::string_view name, std::string_view utf8) const {
  const Cp932Result encoded = EncodeCp932(utf8);
  Require(encoded.text.has_value(), "not code page 932: " + std::string(utf8));
  Write(name, *encoded.text);
}

std::string ProgramDir::Read(std::string_view name) const {
  if (!fs::exists(At(name))) return std::string(kMissing);
  return ReadBytes(At(name));
}

std::string ProgramDir::ReadSjis(std::string_view name) const {
  const std::string bytes = Read(name);
  if (bytes == kMissing) return bytes;
  const Cp932Result decoded = DecodeCp932(bytes);
  return decoded.text ? *decoded.text : "<not code page 932>";
}

bool ProgramDir::Exists(std::string_view name) const { return fs::exists(At(name)); }

void ProgramDir::MakeReadOnly(std::string_view name) const {
  fs::permissions(At(name),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

void ProgramDir::MakeWritable(std::string_view name) const {
  // Gives back the owner's bit only: mode 664 made read-only is 444, and becomes 644 here.
  fs::permissions(At(name), fs::perms::owner_write, fs::perm_options::add);
}

std::map<std::string, std::string> ProgramDir::Snapshot() const {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(At(""))) {
    const std::string name = Utf8Name(entry.path());
    if (name == kLockFile) continue;
    // A folder is listed by name alone, so a change inside it does not show in a comparison.
    entries[name] = entry.is_regular_file() ? Read(name) : "<folder>";
  }
  return entries;
}

fs::path ProgramDir::At(std::string_view name) const { return Utf8Path(Path(name)); }

Start ProgramDir::StartUp(ModVokaro2& m) const {
  // The leading :: reaches core's function through the using directive; without it the name would
  // find this method.
  Start start = ::StartUp(m, path_);
  Require(start.outcome == StartOutcome::Run,
          "the start failed: " + (start.error ? Describe(*start.error) : std::string("silently")));
  return start;
}
