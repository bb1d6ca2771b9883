#include "core/files/FileIo.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <utility>

#include "core/files/ReadableFile.h"
#include "core/platform/windows/SystemError.h"
#include "core/platform/windows/WideText.h"

namespace core {

namespace {

// Gives up the handle however the scope is left.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (Valid()) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  // Gives the handle up to the caller, who closes it.
  HANDLE Release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

 private:
  HANDLE handle_;
};

FileBytes Refused(ReadFailure failure, int error = 0) { return {std::nullopt, failure, error}; }

// The folder that holds `path`, without the separator after it, as GetFileAttributesW wants it;
// a drive's root keeps its own.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) return false;
    done += written;
  }
  return true;
}

// Creates `path`, which must not exist yet, with `bytes`, flushed to the disk; removes it again
// on failure. Gives the error number, or 0; ERROR_FILE_EXISTS tells that the name is taken.
int CreateWithBytes(const std::string& path, const std::string& bytes, DWORD& windowsError) {
  const std::wstring wide = WidePath(path);
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    windowsError = GetLastError();
    return ErrorNumberOf(windowsError);
  }
  windowsError = ERROR_SUCCESS;
  int error = 0;
  if (!WriteAll(file, bytes) || !FlushFileBuffers(file)) error = LastErrorNumber();
  if (!CloseHandle(file) && error == 0) error = LastErrorNumber();
  if (error != 0) DeleteFileW(wide.c_str());
  return error;
}

// `prefix` and kTempInfix with random letters and digits: the name of a new temporary file or
// folder, tried until `create` finds one not taken (it returns false with ERROR_ALREADY_EXISTS or
// ERROR_FILE_EXISTS for those).
template <typename Create>
std::variant<std::string, int> CreateTemp(const std::string& prefix, Create create) {
  static constexpr char kChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
  // As many tries as mkstemp makes before it gives up.
  for (int tries = 0; tries < 62 * 62 * 62; ++tries) {
    std::string name = prefix + std::string(kTempInfix);
    for (std::size_t i = 0; i < kTempRandomChars; ++i) name += kChars[pick(generator)];
    DWORD windowsError = ERROR_SUCCESS;
    if (create(name, windowsError)) return name;
    if (windowsError != ERROR_ALREADY_EXISTS && windowsError != ERROR_FILE_EXISTS) {
      return ErrorNumberOf(windowsError);
    }
  }
  return EEXIST;
}

}  // namespace

// With FILE_FLAG_BACKUP_SEMANTICS a folder opens too, and is told apart from a file that cannot
// be opened.
std::variant<ReadableFile, FileBytes> ReadableFile::Open(const std::string& path) {
  Handle file(CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.Valid()) return Refused(ReadFailure::System, LastErrorNumber());
  if (GetFileType(file.Get()) != FILE_TYPE_DISK) return Refused(ReadFailure::NotRegularFile);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.Get(), &info)) {
    return Refused(ReadFailure::System, LastErrorNumber());
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return Refused(ReadFailure::NotRegularFile);
  }
  const std::uint64_t size = std::uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow;
  return ReadableFile(reinterpret_cast<std::intptr_t>(file.Release()), size);
}

ReadableFile::~ReadableFile() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), size_(other.size_) {}

ReadableFile::Part ReadableFile::Read(char* buffer, std::size_t size) {
  DWORD n = 0;
  if (!ReadFile(reinterpret_cast<HANDLE>(handle_), buffer,
                static_cast<DWORD>(std::min<std::size_t>(size, 1 << 30)), &n, nullptr)) {
    return {0, LastErrorNumber()};
  }
  return {n, 0};
}

// Links on Windows need rights that a learner seldom has, and the data files are never links
// there: the file a save replaces is the one named.
std::variant<std::string, int> SaveTarget(const std::string& path) { return path; }

// Windows has no write permission bits; the read-only attribute stands for a cleared one. The
// folder is looked at first: what Windows says of a file in a folder that is none varies.
std::optional<int> CheckReplaceable(const std::string& target) {
  const DWORD folder = GetFileAttributesW(WidePath(FolderOf(target)).c_str());
  if (folder == INVALID_FILE_ATTRIBUTES) return LastErrorNumber();
  if ((folder & FILE_ATTRIBUTE_DIRECTORY) == 0) return ENOTDIR;
  const DWORD attributes = GetFileAttributesW(WidePath(target).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return std::nullopt;
    return ErrorNumberOf(error);
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return EACCES;
  return std::nullopt;
}

// The new file gets the permissions that the folder passes on to every file created in it, as
// the old one did.
std::variant<std::string, int> WriteTempFile(const std::string& target, const std::string& bytes) {
  int error = 0;
  std::variant<std::string, int> temp =
      CreateTemp(target, [&](const std::string& name, DWORD& windowsError) {
        error = CreateWithBytes(name, bytes, windowsError);
        return error == 0;
      });
  if (std::holds_alternative<std::string>(temp)) return temp;
  return error != 0 ? error : std::get<int>(temp);
}

std::optional<int> WriteNewFile(const std::string& path, const std::string& bytes) {
  DWORD windowsError = ERROR_SUCCESS;
  if (const int error = CreateWithBytes(path, bytes, windowsError)) return error;
  return std::nullopt;
}

// Windows cannot flush a folder; RenameFile writes each rename through to the disk instead.
std::optional<int> SyncFolderOf(const std::string&) { return std::nullopt; }

std::optional<int> RenameFile(const std::string& from, const std::string& to) {
  if (!MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return LastErrorNumber();
  }
  return std::nullopt;
}

void RemoveFile(const std::string& path) { DeleteFileW(WidePath(path).c_str()); }

// A junction is a folder to Windows: removed, it goes alone, and what it leads to stays.
void RemoveEmptyFolder(const std::string& path) { RemoveDirectoryW(WidePath(path).c_str()); }

// FindFirstFileExW takes the path as every other call here does; the C library's own listing, on
// which std::filesystem stands, gives up on a path longer than MAX_PATH.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  const HANDLE listing = FindFirstFileExW(WidePath(folder + "/*").c_str(), FindExInfoBasic, &found,
                                          FindExSearchNameMatch, nullptr, 0);
  if (listing == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(Utf8FromWide(name));
  } while (FindNextFileW(listing, &found));
  FindClose(listing);
  return names;
}

bool Exists(const std::string& path) {
  return GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A new folder takes the permissions of its parent, which in the user's profile are the user's
// own.
std::optional<int> MakeFolder(const std::string& path) {
  if (CreateDirectoryW(WidePath(path).c_str(), nullptr)) return std::nullopt;
  const int error = LastErrorNumber();
  // Windows finds no path where a file stands in place of the parent folder.
  if (error == ENOENT) {
    const DWORD parent = GetFileAttributesW(WidePath(FolderOf(path)).c_str());
    if (parent != INVALID_FILE_ATTRIBUTES && (parent & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      return ENOTDIR;
    }
  }
  return error;
}

std::variant<std::string, int> MakeTempFolder(const std::string& prefix) {
  return CreateTemp(prefix, [](const std::string& name, DWORD& windowsError) {
    if (CreateDirectoryW(WidePath(name).c_str(), nullptr)) return true;
    windowsError = GetLastError();
    return false;
  });
}

std::optional<int> CopyNewFile(const std::string& from, const std::string& to) {
  auto opened = ReadableFile::Open(from);
  if (const FileBytes* refused = std::get_if<FileBytes>(&opened)) {
    return refused->failure == ReadFailure::System ? refused->error : EINVAL;
  }
  const std::wstring wide = WidePath(to);
  Handle out(CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                         nullptr));
  if (!out.Valid()) return LastErrorNumber();
  int writeError = 0;
  int error = std::get<ReadableFile>(opened).ReadToEnd([&](std::string_view piece) {
    if (!WriteAll(out.Get(), piece)) writeError = LastErrorNumber();
    return writeError == 0;
  });
  if (error == 0) error = writeError;
  if (error == 0 && !FlushFileBuffers(out.Get())) error = LastErrorNumber();
  if (error == 0) return std::nullopt;
  CloseHandle(out.Release());
  DeleteFileW(wide.c_str());
  return error;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// Windows keeps its devices and pipes apart from the files of a folder.
bool IsRegularFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::variant<DiskRoom, int> DiskRoomOf(const std::string& folder) {
  const std::wstring wide = WidePath(folder);
  ULARGE_INTEGER available{};
  if (!GetDiskFreeSpaceExW(wide.c_str(), &available, nullptr, nullptr)) return LastErrorNumber();
  // The size of a cluster is told only of a volume's root.
  wchar_t root[MAX_PATH + 1] = {};
  DWORD sectorsPerCluster = 0;
  DWORD bytesPerSector = 0;
  DWORD freeClusters = 0;
  DWORD clusters = 0;
  if (!GetVolumePathNameW(wide.c_str(), root, MAX_PATH + 1) ||
      !GetDiskFreeSpaceW(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters)) {
    return LastErrorNumber();
  }
  return DiskRoom{available.QuadPart, std::uintmax_t{sectorsPerCluster} * bytesPerSector};
}

std::variant<AppendOnlyFile, int> AppendOnlyFile::Open(const std::string& path) {
  // A reparse point is opened as itself, so that a link is refused rather than followed.
  // FlushFileBuffers asks for the whole of GENERIC_WRITE; each append goes to the end itself.
  const HANDLE file = CreateFileW(
      WidePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastErrorNumber();
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information) ||
      (information.dwFileAttributes &
       (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0) {
    CloseHandle(file);
    return EINVAL;
  }
  return AppendOnlyFile(reinterpret_cast<std::intptr_t>(file));
}

AppendOnlyFile::AppendOnlyFile(AppendOnlyFile&& other) noexcept
    : handle_(std::exchange(other.handle_, reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE))) {
}

AppendOnlyFile& AppendOnlyFile::operator=(AppendOnlyFile&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE));
  }
  return *this;
}

AppendOnlyFile::~AppendOnlyFile() { Close(); }

void AppendOnlyFile::Close() {
  const HANDLE file = reinterpret_cast<HANDLE>(handle_);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
}

std::optional<int> AppendOnlyFile::Append(std::string_view bytes) {
  const HANDLE file = reinterpret_cast<HANDLE>(handle_);
  if (!SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_END) || !WriteAll(file, bytes)) {
    return LastErrorNumber();
  }
  return std::nullopt;
}

std::optional<int> AppendOnlyFile::SyncData() {
  if (!FlushFileBuffers(reinterpret_cast<HANDLE>(handle_))) return LastErrorNumber();
  return std::nullopt;
}

}  // namespace core
