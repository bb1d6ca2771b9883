/*
 * Does the file work of the data folder with POSIX calls, and reports failures as errno values. A
 * save resolves links with SaveTarget, asks CheckReplaceable, fills a temporary file beside the
 * target, renames it over the target and syncs the folder, in that order, so that the target's
 * name leads to whole bytes throughout. Reads go through ReadableFile, which vets the descriptor
 * it has opened rather than the path. Where a close or unlink follows a failure, errno is saved
 * first, since those calls may overwrite it.
 */
#include "core/files/FileIo.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>

#include "core/files/ReadableFile.h"

namespace core {

namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

// Keeps the slash, so that a name can be appended directly: "a/b" gives "a/", "/b" gives "/", and
// a bare "b" gives "./".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// One write may take only part of the bytes, so the loop goes on from `done`. On false, errno
// still holds the cause for the caller.
bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

FileBytes Refused(ReadFailure failure, int error = 0) { return {std::nullopt, failure, error}; }

// Closes nothing by itself: whoever receives it must close `fd`.
struct OpenFile {
  int fd;
  std::string path;
};

// A new file named `prefix`, kTempInfix and random letters and digits, as mkostemp names one. It
// is made by open(2) with 0666, so that the learner's umask decides who else may read it, as for
// any file a program creates; mkostemp makes every file 0600 whatever the umask.
std::variant<OpenFile, int> CreateTempFile(const std::string& prefix) {
  static constexpr char kChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  thread_local std::mt19937 generator{std::random_device{}()};
  // Both bounds are inclusive, and sizeof counts the closing NUL: 63 - 2 = 61, the index of 'z'.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
  // As many tries as mkostemp makes before it gives up.
  for (int tries = 0; tries < 62 * 62 * 62; ++tries) {
    std::string path = prefix + std::string(kTempInfix);
    for (std::size_t i = 0; i < kTempRandomChars; ++i) path += kChars[pick(generator)];
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return OpenFile{fd, std::move(path)};
    // O_EXCL makes the check and the creation one step, so a name already taken shows up as
    // EEXIST, the one error another name can cure.
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

}  // namespace

std::variant<ReadableFile, FileBytes> ReadableFile::Open(const std::string& path) {
  // O_NONBLOCK, so that a named pipe without a writer cannot hold the program; a regular file
  // reads the same either way.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Refused(ReadFailure::System, errno);
  struct stat info {};
  // Asked of the descriptor, not the path, so that the file checked is the very one read, even if
  // the path is renamed meanwhile.
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return Refused(ReadFailure::System, error);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return Refused(ReadFailure::NotRegularFile);
  }
  return ReadableFile(fd, static_cast<std::uint64_t>(info.st_size));
}

ReadableFile::~ReadableFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

// The -1 left in `other` keeps its destructor from closing the descriptor that now belongs here.
ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), size_(other.size_) {}

ReadableFile::Part ReadableFile::Read(char* buffer, std::size_t size) {
  while (true) {
    const ssize_t n = ::read(static_cast<int>(handle_), buffer, size);
    // Zero bytes without an error is the end of the file, on which ReadToEnd stops.
    if (n >= 0) return {static_cast<std::size_t>(n), 0};
    if (errno != EINTR) return {0, errno};
  }
}

std::variant<std::string, int> SaveTarget(const std::string& path) {
  std::string target = path;
  // A chain of 40 links still resolves, as the last pass finds the file behind them; a 41st link,
  // or a loop, ends in ELOOP.
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat info {};
    // A path that lstat cannot find ends the walk as well, so a file not made yet is its own
    // target.
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    std::string destination(static_cast<std::size_t>(info.st_size) + 1, '\0');
    const ssize_t n = ::readlink(target.c_str(), destination.data(), destination.size());
    if (n < 0) return errno;
    // readlink writes no closing NUL, so the length it returns is what cuts the string.
    destination.resize(static_cast<std::size_t>(n));
    // A relative link counts from the folder that holds it: "d/a" pointing to "b" leads to "d/b",
    // not to "b".
    target = destination.starts_with('/') ? destination : FolderOf(target) + destination;
  }
  return ELOOP;
}

std::optional<int> CheckReplaceable(const std::string& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0) return EACCES;
  } else if (errno != ENOENT) {
    return errno;
  }
  // The temporary file and the rename change the folder, not the old file, so it is the folder
  // that must be writable.
  if (::access(FolderOf(target).c_str(), W_OK) != 0) return errno;
  return std::nullopt;
}

std::variant<std::string, int> WriteTempFile(const std::string& target, const std::string& bytes) {
  struct stat old {};
  const bool replaces = ::stat(target.c_str(), &old) == 0;
  std::variant<OpenFile, int> created = CreateTempFile(target);
  if (const int* error = std::get_if<int>(&created)) return *error;
  const auto& [fd, temp] = std::get<OpenFile>(created);
  int error = 0;
  // The chain stops at the first failure, so errno belongs to that call. fchmod is needed because
  // the umask has already cut the mode given to open. The sync must come before the caller's
  // rename, or a power cut could leave the new name on unwritten bytes.
  if ((replaces && ::fchmod(fd, old.st_mode & 07777) != 0) || !WriteAll(fd, bytes) ||
      ::fsync(fd) != 0) {
    error = errno;
  }
  // close can report a late write error, but an earlier error is the real cause and is kept.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return error;
  }
  return temp;
}

std::optional<int> WriteNewFile(const std::string& path, const std::string& bytes) {
  // The umask, as for any file a program creates, decides who else may read it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  // Returning here leaves a file that was already there alone; the unlink below meets only a file
  // this call created.
  if (fd < 0) return errno;
  int error = 0;
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(path.c_str());
    return error;
  }
  return std::nullopt;
}

// A rename is recorded in the folder, which syncing the file itself does not cover.
std::optional<int> SyncFolderOf(const std::string& path) {
  const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return errno;
  const int error = ::fsync(folder) == 0 ? 0 : errno;
  ::close(folder);
  if (error != 0) return error;
  return std::nullopt;
}

// rename swaps the name in one step, but only within one file system, which a temporary file
// beside its target satisfies.
std::optional<int> RenameFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return errno;
  return std::nullopt;
}

void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }

void RemoveEmptyFolder(const std::string& path) { ::rmdir(path.c_str()); }

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return names;
  // readdir gives null both at the end and on an error, so either one ends the list with the names
  // so far.
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(listing);
  return names;
}

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

std::optional<int> MakeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0) return errno;
  return std::nullopt;
}

std::variant<std::string, int> MakeTempFolder(const std::string& prefix) {
  // mkdtemp requires the name to end in six X's and overwrites them in place, so `temp` holds the
  // real name afterwards.
  std::string temp = prefix + std::string(kTempInfix) + std::string(kTempRandomChars, 'X');
  if (::mkdtemp(temp.data()) == nullptr) return errno;
  return temp;
}

std::optional<int> CopyNewFile(const std::string& from, const std::string& to) {
  auto opened = ReadableFile::Open(from);
  if (const FileBytes* refused = std::get_if<FileBytes>(&opened)) {
    // Only a System refusal carries an errno; the others hold 0, which would read as success.
    return refused->failure == ReadFailure::System ? refused->error : EINVAL;
  }
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (out < 0) return errno;
  int writeError = 0;
  int error = std::get<ReadableFile>(opened).ReadToEnd([&](std::string_view piece) {
    // ReadToEnd returns 0 when the piece stops it, so a failed write has to travel out through
    // `writeError`.
    if (!WriteAll(out, piece)) writeError = errno;
    return writeError == 0;
  });
  if (error == 0) error = writeError;
  if (error == 0 && ::fsync(out) != 0) error = errno;
  if (::close(out) != 0 && error == 0) error = errno;
  if (error == 0) return std::nullopt;
  ::unlink(to.c_str());
  return error;
}

bool IsFolder(const std::string& path) {
  // A trailing slash would have lstat follow a link after all.
  const std::size_t end = path.find_last_not_of('/');
  struct stat info {};
  // "books//" is tested as "books". An empty path, or one of slashes alone, leaves nothing to test
  // and gives false.
  return end != std::string::npos && ::lstat(path.substr(0, end + 1).c_str(), &info) == 0 &&
         S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::variant<DiskRoom, int> DiskRoomOf(const std::string& folder) {
  struct statvfs disk {};
  if (::statvfs(folder.c_str(), &disk) != 0) return errno;
  // f_bavail leaves out the blocks that only root may take.
  return DiskRoom{std::uintmax_t{disk.f_bavail} * disk.f_frsize, disk.f_frsize};
}

std::variant<AppendOnlyFile, int> AppendOnlyFile::Open(const std::string& path) {
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  // Opening a pipe that has no reader this way fails with ENXIO; it becomes EINVAL, like other
  // things that are not regular files.
  if (fd < 0) return errno == ENXIO ? EINVAL : errno;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return EINVAL;
  }
  return AppendOnlyFile(fd);
}

AppendOnlyFile::AppendOnlyFile(AppendOnlyFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)) {}

AppendOnlyFile& AppendOnlyFile::operator=(AppendOnlyFile&& other) noexcept {
  // Without this test, assigning an object to itself would close its own descriptor.
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, -1);
  }
  return *this;
}

AppendOnlyFile::~AppendOnlyFile() { Close(); }

void AppendOnlyFile::Close() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  // Marks the descriptor as given up, so that a second Close does nothing.
  handle_ = -1;
}

std::optional<int> AppendOnlyFile::Append(std::string_view bytes) {
  // O_APPEND has the system move to the end before each write, so no position is kept here.
  if (!WriteAll(static_cast<int>(handle_), bytes)) return errno;
  return std::nullopt;
}

std::optional<int> AppendOnlyFile::SyncData() {
  if (::fdatasync(static_cast<int>(handle_)) != 0) return errno;
  return std::nullopt;
}

}  // namespace core
