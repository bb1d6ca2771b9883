#include "core/files/FileIo.h"

#include <utility>

#include "core/files/ReadableFile.h"

namespace core {

namespace {

bool IsAlphanumeric(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

FileBytes Refused(ReadFailure failure, int error = 0) { return {std::nullopt, failure, error}; }

}  // namespace

FileBytes ReadWholeFile(const std::string& path) {
  auto opened = ReadableFile::Open(path);
  if (FileBytes* refused = std::get_if<FileBytes>(&opened)) return std::move(*refused);
  ReadableFile& file = std::get<ReadableFile>(opened);
  if (file.Size() > kMaxFileBytes) return Refused(ReadFailure::TooLarge);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(file.Size()));
  bool tooLarge = false;
  const int error = file.ReadToEnd([&](std::string_view piece) {
    // A file still growing while it is read is held to the same ceiling.
    tooLarge = bytes.size() + piece.size() > kMaxFileBytes;
    if (!tooLarge) bytes.append(piece);
    return !tooLarge;
  });
  if (error != 0) return Refused(ReadFailure::System, error);
  if (tooLarge) return Refused(ReadFailure::TooLarge);
  return {std::move(bytes)};
}

std::optional<FileBytes> ReadInPieces(const std::string& path,
                                      const std::function<void(std::string_view)>& piece) {
  auto opened = ReadableFile::Open(path);
  if (FileBytes* refused = std::get_if<FileBytes>(&opened)) return std::move(*refused);
  const int error = std::get<ReadableFile>(opened).ReadToEnd([&](std::string_view part) {
    piece(part);
    return true;
  });
  if (error != 0) return Refused(ReadFailure::System, error);
  return std::nullopt;
}

std::optional<int> WriteFileAtomically(const std::string& path, const std::string& bytes) {
  std::variant<std::string, int> target = SaveTarget(path);
  if (const int* error = std::get_if<int>(&target)) return *error;
  const std::string& file = std::get<std::string>(target);
  if (const auto error = CheckReplaceable(file)) return error;
  std::variant<std::string, int> temp = WriteTempFile(file, bytes);
  if (const int* error = std::get_if<int>(&temp)) return *error;
  const std::string& tempPath = std::get<std::string>(temp);
  if (const auto error = RenameFile(tempPath, file)) {
    RemoveFile(tempPath);
    return error;
  }
  // The file holds the new bytes whole, and after a power cut at worst the old ones whole: a
  // failed sync of the folder cannot be told as a refusal, which would say nothing had changed.
  static_cast<void>(SyncFolderOf(file));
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

}  // namespace core
