/*
 * Holds what the data-home tests expect on a POSIX system: the environments, the folders they lead
 * to, and the failures with their errno. Each failure case names a function that first spoils the
 * Machine, or Nothing to leave it as it is. Paths are written from the machine's own root, and
 * Machine::At turns them into usable ones.
 */
#include "tests/core/DataHomeCases.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "tests/core/Machine.h"

using namespace core;

namespace fs = std::filesystem;

namespace {

// It has no leading slash, so as XDG_DATA_HOME it must be ignored and HOME decides instead.
constexpr char kRelative[] = "provokaro-relative-data-home";

void Nothing(const Machine&) {}
void FileAsXdgDataHome(const Machine& machine) { machine.Write("/xdg", "a file"); }
// The parent folders are made first, so that only the last name is in the way.
void FileAsDataFolder(const Machine& machine) {
  fs::create_directories(machine.At("/home/.local/share"));
  machine.Write("/home/.local/share/ProVokaro2", "a file");
}
void NoDeliveredFactoryCopy(const Machine& machine) {
  fs::remove(machine.At("/prefix/share/provokaro2/English.bac"));
}

}  // namespace

// The fields are XDG_DATA_HOME, then HOME; nullptr means unset.
const Environment kLearnersHome = {nullptr, "/home", nullptr};
const char kLearnersDataFolder[] = "/home/.local/share/ProVokaro2/";

const std::vector<LayoutCase> kLayouts = {
    {"PortableIgnoresXdg", true, {"/xdg", "/home", nullptr}, "/prefix/bin/", "/prefix/bin/wav/"},
    {"PortableWithoutXdg", true, {nullptr, "/home", nullptr}, "/prefix/bin/", "/prefix/bin/wav/"},
    {"InstalledXdgUnset",
     false,
     {nullptr, "/home", nullptr},
     "/home/.local/share/ProVokaro2/",
     "/prefix/share/provokaro2/wav/"},
    {"InstalledXdgEmpty",
     false,
     {"", "/home", nullptr},
     "/home/.local/share/ProVokaro2/",
     "/prefix/share/provokaro2/wav/"},
    {"InstalledXdgRelative",
     false,
     {kRelative, "/home", nullptr},
     "/home/.local/share/ProVokaro2/",
     "/prefix/share/provokaro2/wav/"},
    {"InstalledXdgAbsolute",
     false,
     {"/xdg", "/home", nullptr},
     "/xdg/ProVokaro2/",
     "/prefix/share/provokaro2/wav/"},
};

// HOME is set but relative, which counts as having none.
const Environment kNoHome = {nullptr, "home", nullptr};
const char kNoHomeMessage[] =
    "データフォルダーの場所がわかりません。\r"
    "環境変数 HOME が設定されていないか、絶対パスではありません。";

// The last field is the errno behind the problem, or 0 where no system call failed.
const std::vector<FailureCase> kFailures = {
    {"NoHome", Nothing, {nullptr, nullptr, nullptr}, "HOME", DataProblem::NoDataHome, 0},
    {"EmptyHome", Nothing, {"", "", nullptr}, "HOME", DataProblem::NoDataHome, 0},
    {"RelativeHomeAndXdg",
     Nothing,
     {kRelative, "home", nullptr},
     "HOME",
     DataProblem::NoDataHome,
     0},
    {"XdgDataHomeIsAFile",
     FileAsXdgDataHome,
     {"/xdg", "/home", nullptr},
     "/xdg/ProVokaro2",
     DataProblem::CannotWrite,
     ENOTDIR},
    {"DataFolderIsAFile",
     FileAsDataFolder,
     {nullptr, "/home", nullptr},
     "/home/.local/share/ProVokaro2",
     DataProblem::CannotWrite,
     ENOTDIR},
    {"DeliveredFileMissing",
     NoDeliveredFactoryCopy,
     {nullptr, "/home", nullptr},
     "/prefix/share/provokaro2/English.bac",
     DataProblem::CannotOpen,
     ENOENT},
};

void ExpectOnlyTheLearnerEnters(const std::string& folder) {
  // An exact comparison with 0700: one bit for group or others fails it.
  EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
}
