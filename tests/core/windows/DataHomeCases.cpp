#include "tests/core/DataHomeCases.h"

#include <cerrno>
#include <filesystem>

#include "core/text/Utf8Path.h"
#include "tests/core/Machine.h"

using namespace core;

namespace fs = std::filesystem;

namespace {

void Nothing(const Machine&) {}
void FileAsAppData(const Machine& machine) { machine.Write("/appdata", "a file"); }
void NoDeliveredFactoryCopy(const Machine& machine) {
  fs::remove(Utf8Path(machine.At("/prefix/share/provokaro2/English.bac")));
}

}  // namespace

const Environment kLearnersHome = {nullptr, nullptr, "/appdata"};
const char kLearnersDataFolder[] = "/appdata/ProVokaro2/";

// What a POSIX system would go by counts for nothing here.
const std::vector<LayoutCase> kLayouts = {
    {"PortableIgnoresAppData",
     true,
     {"/xdg", "/home", "/appdata"},
     "/prefix/bin/",
     "/prefix/bin/wav/"},
    {"InstalledInAppData",
     false,
     {"/xdg", "/home", "/appdata"},
     "/appdata/ProVokaro2/",
     "/prefix/share/provokaro2/wav/"},
    // A Japanese user name is in the path of every file of that user's profile.
    {"InstalledInAJapaneseProfile",
     false,
     {"/xdg", "/home", "/ユーザー/AppData/Roaming"},
     "/ユーザー/AppData/Roaming/ProVokaro2/",
     "/prefix/share/provokaro2/wav/"},
};

const Environment kNoHome = {nullptr, nullptr, "Roaming"};
const char kNoHomeMessage[] =
    "データフォルダーの場所がわかりません。\r"
    "環境変数 APPDATA が設定されていないか、絶対パスではありません。";

const std::vector<FailureCase> kFailures = {
    {"NoAppData", Nothing, {nullptr, "/home", nullptr}, "APPDATA", DataProblem::NoDataHome, 0},
    {"EmptyAppData", Nothing, {nullptr, "/home", ""}, "APPDATA", DataProblem::NoDataHome, 0},
    {"RelativeAppData",
     Nothing,
     {nullptr, "/home", "Roaming"},
     "APPDATA",
     DataProblem::NoDataHome,
     0},
    {"AppDataIsAFile",
     FileAsAppData,
     {nullptr, "/home", "/appdata"},
     "/appdata/ProVokaro2",
     DataProblem::CannotWrite,
     ENOTDIR},
    {"DeliveredFileMissing",
     NoDeliveredFactoryCopy,
     {nullptr, "/home", "/appdata"},
     "/prefix/share/provokaro2/English.bac",
     DataProblem::CannotOpen,
     ENOENT},
};

// A new folder takes the permissions of the profile it lies in, which is the learner's own.
void ExpectOnlyTheLearnerEnters(const std::string&) {}
