#include "app/ExportTarget.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <variant>

#include "app/System.h"
#include "core/books/Books.h"
#include "core/files/FileIo.h"
#include "core/folder/Backup.h"
#include "core/folder/Commit.h"
#include "core/folder/DataFiles.h"
#include "core/format/FileNames.h"
#include "core/text/Ascii.h"
#include "core/text/Utf8Path.h"

using namespace core;

namespace fs = std::filesystem;

namespace {

// What a start reads or a save writes in the data folder, and the learner's own files beside them.
constexpr std::array<std::string_view, 8> kOwnFiles = {kSettingsFile, kDictionaryFile, kFactoryFile,
                                                       kRecordsFile,  kJournalFile,    kHistoryFile,
                                                       kReviewsFile,  kChoicesFile};
constexpr std::array<std::string_view, 2> kCodeSuffixes = {".dll", ".exe"};

// Whether `file` is `name` in `folder`: the same file where it exists, else, since the save would
// create it, a file of that name, as the file system compares names, in the same folder.
bool IsFileOf(const fs::path& file, bool exists, const fs::path& folder, std::string_view name) {
  if (exists) return SameFile(file, folder / name);
  const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
  return SameFileName(Utf8Name(file), name) && SameFile(parent, folder);
}

// Whether `file` lies anywhere under `folder`, through whatever links lead there.
bool IsUnder(const fs::path& file, const fs::path& folder) {
  std::error_code unknown;  // a path that cannot be followed leads nowhere
  for (fs::path at = fs::weakly_canonical(fs::absolute(file, unknown), unknown); !at.empty();
       at = at.parent_path()) {
    if (SameFile(at, folder)) return true;
    if (at == at.parent_path()) break;
  }
  return false;
}

// A folder as the core names it, ending in "/", as the system names it.
fs::path FolderPath(const std::string& folder) {
  return Utf8Path(std::string_view(folder).substr(0, folder.find_last_not_of('/') + 1));
}

// What Windows loads as the program's code: the executable's libraries and their plugins.
bool IsCode(const fs::path& file) {
  const std::string name = Utf8Name(file);
  return std::any_of(kCodeSuffixes.begin(), kCodeSuffixes.end(), [&](std::string_view suffix) {
    return name.size() > suffix.size() &&
           SameIgnoringAsciiCase(std::string_view(name).substr(name.size() - suffix.size()),
                                 suffix);
  });
}

// Why `file`, the file the save would replace, is the program's own.
std::optional<std::string> OwnFile(const fs::path& file, const DataFolder& folder,
                                   const fs::path& programDir, const fs::path& executable) {
  const fs::path data = FolderPath(folder.data);
  std::error_code unknown;
  const bool exists = fs::exists(file, unknown);
  for (const std::string_view name : kOwnFiles) {
    if (IsFileOf(file, exists, data, name)) {
      return "ProVokaro2 がデータに使うファイル「" + std::string(name) + "」です。";
    }
  }
  if (exists && SameFile(file, executable)) return "ProVokaro2 のプログラムそのものです。";
  if (exists && IsCode(file) && IsUnder(file, programDir)) {
    return "ProVokaro2 が使うプログラムの部品「" + Utf8Name(file) + "」です。";
  }
  // A book's files are data files too, in a folder of their own.
  for (const auto& [name, use] :
       {std::pair{kBackupFolder, "バックアップ"}, {kBooksFolder, "単語帳"}}) {
    const std::string named =
        "ProVokaro2 が" + std::string(use) + "に使うフォルダー「" + std::string(name) + "」";
    if (IsFileOf(file, exists, data, name)) return named + "です。";
    if (IsUnder(file, data / name)) return named + "の中です。";
  }
  const fs::path sounds = FolderPath(folder.sounds);
  const std::string soundsNamed = "ProVokaro2 が効果音に使うフォルダー「" + Utf8Name(sounds) + "」";
  if (SameFile(file, sounds)) return soundsNamed + "です。";
  if (IsUnder(file, sounds)) return soundsNamed + "の中です。";
  // An installed program's delivered files lie apart from the learner's; a portable copy's are
  // its data files, which are the learner's.
  if (folder.delivered != folder.data && IsUnder(file, FolderPath(folder.delivered))) {
    return "ProVokaro2 と一緒にインストールされたフォルダー「" +
           Utf8Text(FolderPath(folder.delivered)) + "」の中です。";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> RefusedExportTarget(const std::string& path, const DataFolder& folder,
                                               const std::string& programDir,
                                               const std::string& executable) {
  const std::string opening = "「" + path + "」には書き出せません。\n";
  // A save replaces the file its links lead to; a link that leads nowhere is the save's to report.
  const std::variant<std::string, int> target = SaveTarget(path);
  if (const auto* file = std::get_if<std::string>(&target)) {
    if (auto why = OwnFile(Utf8Path(*file), folder, FolderPath(programDir), Utf8Path(executable))) {
      return opening + *why;
    }
  }
  if (IsDeviceOrPipe(path)) return opening + "通常のファイルではありません（装置やパイプなど）。";
  // Replaced, a file that the messages are redirected to would lose them, and one they are added
  // to would lose all it held.
  if (IsOwnOutput(path)) {
    return opening + "このコマンドのメッセージ（標準出力か標準エラー出力）の書き出し先です。";
  }
  return std::nullopt;
}
