#include "app/ExportTarget.h"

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
#include "core/text/Utf8Path.h"

namespace fs = std::filesystem;

namespace {

// What a start reads or a save writes in the data folder, and the learner's own files beside them.
constexpr std::array<std::string_view, 8> kOwnFiles = {kSettingsFile, kDictionaryFile, kFactoryFile,
                                                       kRecordsFile,  kJournalFile,    kHistoryFile,
                                                       kReviewsFile,  kChoicesFile};

// Whether `file` is `name` in `folder`: the same file where it exists, else, since the save would
// create it, a file of that name in the same folder.
bool IsFileOf(const fs::path& file, bool exists, const fs::path& folder, std::string_view name) {
  if (exists) return SameFile(file, folder / name);
  const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
  return file.filename() == name && SameFile(parent, folder);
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

// Why `file`, the file the save would replace, is the program's own.
std::optional<std::string> OwnFile(const fs::path& file, const fs::path& data,
                                   const fs::path& executable) {
  std::error_code unknown;
  const bool exists = fs::exists(file, unknown);
  for (const std::string_view name : kOwnFiles) {
    if (IsFileOf(file, exists, data, name)) {
      return "ProVokaro2 がデータに使うファイル「" + std::string(name) + "」です。";
    }
  }
  if (exists && SameFile(file, executable)) return "ProVokaro2 のプログラムそのものです。";
  // A book's files are data files too, in a folder of their own.
  for (const auto& [folder, use] :
       {std::pair{kBackupFolder, "バックアップ"}, {kBooksFolder, "単語帳"}}) {
    const std::string named =
        "ProVokaro2 が" + std::string(use) + "に使うフォルダー「" + std::string(folder) + "」";
    if (IsFileOf(file, exists, data, folder)) return named + "です。";
    if (IsUnder(file, data / folder)) return named + "の中です。";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> RefusedExportTarget(const std::string& path,
                                               const std::string& dataFolder,
                                               const std::string& executable) {
  const std::string opening = "「" + path + "」には書き出せません。\n";
  // A save replaces the file its links lead to; a link that leads nowhere is the save's to report.
  const std::variant<std::string, int> target = SaveTarget(path);
  if (const auto* file = std::get_if<std::string>(&target)) {
    if (auto why = OwnFile(Utf8Path(*file), Utf8Path(dataFolder), Utf8Path(executable))) {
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
