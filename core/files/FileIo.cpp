/*
 * Saves a file by renaming a synced temporary file over it, and recognises by their form the names
 * such temporary files bear.
 */
#include "core/files/FileIo.h"

namespace {

bool IsAlphanumeric(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::optional<int> WriteFileAtomically(const std::string& path, const std::string& bytes) {
  std::variant<std::string, int> target = SaveTarget(path);
  if (const int* error = std::get_if<int>(&target)) return *error;
  // The steps below use the resolved file, not `path`: a rename onto a symbolic link would replace
  // the link itself.
  const std::string& file = std::get<std::string>(target);
  if (const auto error = CheckReplaceable(file)) return error;
  std::variant<std::string, int> temp = WriteTempFile(file, bytes);
  if (const int* error = std::get_if<int>(&temp)) return *error;
  const std::string& tempPath = std::get<std::string>(temp);
  if (const auto error = RenameFile(tempPath, file)) {
    RemoveFile(tempPath);
    return error;
  }
  SyncFolderOf(file);
  return std::nullopt;
}

bool IsTempFileName(std::string_view name) {
  const std::size_t suffix = kTempInfix.size() + kTempRandomChars;
  // The suffix is 8 + 6 = 14 bytes and something must stand before it: "a.saving-x1Y2z3" passes,
  // ".saving-x1Y2z3" alone does not.
  if (name.size() <= suffix) return false;
  const std::string_view tail = name.substr(name.size() - suffix);
  if (!tail.starts_with(kTempInfix)) return false;
  for (const char c : tail.substr(kTempInfix.size())) {
    if (!IsAlphanumeric(c)) return false;
  }
  return true;
}
