#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace core {

// No real dictionary comes near this (a full one is under 2 MiB); a larger "file" is a device or a
// mistake, and reading it would only exhaust memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

enum class ReadFailure {
  System,          // error: the system's error number
  NotRegularFile,  // a device, a pipe, a socket or a folder
  TooLarge,        // more than kMaxFileBytes
};

// Reads a whole regular file. Opening never blocks, whatever the path names.
struct FileBytes {
  std::optional<std::string> bytes;
  ReadFailure failure = ReadFailure::System;
  int error = 0;
};
[[nodiscard]] FileBytes ReadWholeFile(const std::string& path);

// Reads a regular file from start to end, handing its bytes to `piece` a part at a time, with no
// ceiling: for what must look at a file too large to hold whole. Gives the refusal as
// ReadWholeFile would (never TooLarge), or nothing once the whole file was read.
[[nodiscard]] std::optional<FileBytes> ReadInPieces(
    const std::string& path, const std::function<void(std::string_view)>& piece);

// The file a save of `path` replaces: `path` itself, or the file its symbolic links lead to, so
// that a save keeps the link and changes what it points at. Gives the system's error number when
// a link leads nowhere.
[[nodiscard]] std::variant<std::string, int> SaveTarget(const std::string& path);

// Whether a save could replace `target`: a regular file (or none yet) whose write permission is
// set, in a folder that exists. A file whose write permission is cleared counts as read-only even
// for a user allowed to override it. Gives the system's error number otherwise.
[[nodiscard]] std::optional<int> CheckReplaceable(const std::string& target);

// Writes `bytes` to a new temporary file beside `target`, with the target's permissions (those the
// umask gives a new file when there is no target yet), and syncs it to disk. Gives the temporary
// file's path, or the system's error number (nothing is left behind then).
[[nodiscard]] std::variant<std::string, int> WriteTempFile(const std::string& target,
                                                           const std::string& bytes);

// Creates the file at `path`, which must not exist yet, with `bytes` and the permissions the umask
// gives a new file, synced to disk. Nothing is left behind on failure.
[[nodiscard]] std::optional<int> WriteNewFile(const std::string& path, const std::string& bytes);

// A file kept open to add to its end, as a log is. Only a regular file is opened, never through a
// symbolic link, and opening never blocks, whatever the path names.
class AppendOnlyFile {
 public:
  // The file at `path`, which must exist, or the system's error number (EINVAL for anything that
  // is not a regular file).
  [[nodiscard]] static std::variant<AppendOnlyFile, int> Open(const std::string& path);
  AppendOnlyFile(AppendOnlyFile&& other) noexcept;
  AppendOnlyFile& operator=(AppendOnlyFile&& other) noexcept;
  ~AppendOnlyFile();

  // Adds the bytes at the end, whole; gives the system's error number.
  [[nodiscard]] std::optional<int> Append(std::string_view bytes);
  // Makes what was added durable: fdatasync, FlushFileBuffers.
  [[nodiscard]] std::optional<int> SyncData();

 private:
  explicit AppendOnlyFile(std::intptr_t handle) : handle_(handle) {}
  void Close();

  std::intptr_t handle_;  // the descriptor, or Windows' handle
};

// Makes the renames and removals in the folder of `path` durable. Gives the system's error number
// when they may not be: what comes after them must not count on them then.
[[nodiscard]] std::optional<int> SyncFolderOf(const std::string& path);

// Renames the file or folder `from` to `to`, replacing a file already there. Gives the system's
// error number.
[[nodiscard]] std::optional<int> RenameFile(const std::string& from, const std::string& to);

// Removes a file; one already gone is no failure.
void RemoveFile(const std::string& path);

// Removes the folder at `path` when it is empty; a link, a file or a folder that is not empty
// stays.
void RemoveEmptyFolder(const std::string& path);

// The names of what the folder `path` holds, but "." and "..", in the system's order. A listing
// that the system cannot finish gives the names it gave so far: what they name is still right to
// act on, and nothing may be stopped by a listing.
std::vector<std::string> NamesIn(const std::string& folder);

// Whether anything, a file or a folder, is at `path`.
bool Exists(const std::string& path);

// Creates the folder `path`, whose parent must exist; EEXIST when anything is there already. Only
// its owner may enter it where the system has such permissions: it holds the learner's records.
[[nodiscard]] std::optional<int> MakeFolder(const std::string& path);

// Creates a new empty folder named `prefix` followed by kTempInfix and random characters, and
// gives its path, or the system's error number.
[[nodiscard]] std::variant<std::string, int> MakeTempFolder(const std::string& prefix);

// Replaces the file at `path` with `bytes` so that it is never left torn: the bytes go to a
// temporary file in the target's folder, are synced to disk and then renamed over the old file.
// On failure the old file is untouched and the system's error number is returned.
[[nodiscard]] std::optional<int> WriteFileAtomically(const std::string& path,
                                                     const std::string& bytes);

// What a temporary file or folder adds to the name it stands in for: ".saving-" and six random
// letters or digits.
inline constexpr std::string_view kTempInfix = ".saving-";
inline constexpr std::size_t kTempRandomChars = 6;

// Whether a file name is one of our temporary files, which only a save that was cut short leaves.
bool IsTempFileName(std::string_view name);

// Copies the regular file `from` whole, whatever its size, to `to`, which must not exist yet,
// synced to disk. A `from` that is no regular file gives EINVAL. Nothing is left behind on
// failure.
[[nodiscard]] std::optional<int> CopyNewFile(const std::string& from, const std::string& to);

// Whether `path` is a folder itself: not a link to one, nor on Windows a junction.
bool IsFolder(const std::string& path);

// Whether `path` leads, through any links, to a regular file: not a folder, a device or a pipe.
bool IsRegularFile(const std::string& path);

// The room left for this user on the disk that holds `folder`, and the size of the blocks its
// files are stored in, or the system's error number.
struct DiskRoom {
  std::uintmax_t freeBytes = 0;
  std::uintmax_t blockBytes = 0;
};
[[nodiscard]] std::variant<DiskRoom, int> DiskRoomOf(const std::string& folder);

}  // namespace core
