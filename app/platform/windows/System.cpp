#include "app/System.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstring>
#include <optional>
#include <streambuf>

#include "core/platform/windows/WideText.h"
#include "core/text/DeviceNames.h"

using namespace core;

namespace {

// Writes UTF-8 text to a standard handle: to a console as its characters, whatever the console's
// code page, and to a file or a pipe as its UTF-8 bytes. Whole lines go at once, so that a
// character is never cut in two.
class HandleBuffer : public std::streambuf {
 public:
  explicit HandleBuffer(HANDLE handle) : handle_(handle) {}
  ~HandleBuffer() override { sync(); }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char text = traits_type::to_char_type(c);
    return xsputn(&text, 1) == 1 ? c : traits_type::eof();
  }

  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<std::size_t>(count));
    if (std::memchr(text, '\n', static_cast<std::size_t>(count)) && sync() != 0) return 0;
    return count;
  }

  int sync() override {
    if (pending_.empty()) return 0;
    DWORD mode = 0, done = 0;
    bool written;
    if (GetConsoleMode(handle_, &mode)) {
      const std::wstring wide = WidePath(pending_);
      written =
          WriteConsoleW(handle_, wide.data(), static_cast<DWORD>(wide.size()), &done, nullptr);
    } else {
      written = WriteFile(handle_, pending_.data(), static_cast<DWORD>(pending_.size()), &done,
                          nullptr) &&
                done == pending_.size();
    }
    pending_.clear();
    return written ? 0 : -1;
  }

 private:
  HANDLE handle_;
  std::string pending_;
};

bool Usable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

std::optional<std::string> Variable(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  if (value == nullptr) return std::nullopt;
  return Utf8FromWide(value);
}

// What `path` leads to, opened to ask of it alone: a folder too, and a device such as NUL or CON.
HANDLE OpenToAsk(const std::wstring& path) {
  return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// A file is known by its volume and its index on it: Windows has no inode numbers.
bool SameHandleFile(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION one{}, other{};
  return GetFileType(a) == FILE_TYPE_DISK && GetFileType(b) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(a, &one) && GetFileInformationByHandle(b, &other) &&
         one.dwVolumeSerialNumber == other.dwVolumeSerialNumber &&
         one.nFileIndexHigh == other.nFileIndexHigh && one.nFileIndexLow == other.nFileIndexLow;
}

}  // namespace

// Windows keeps the command line in UTF-16; argv holds it in the legacy code page, which has no
// room for many a file name.
std::vector<std::string> Arguments(int, char*[]) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  return arguments;
}

// The user's profile folder, and %APPDATA% in it, is named after the user, in any language.
Environment TheEnvironment() {
  static const std::optional<std::string> appData = Variable(L"APPDATA");
  return {nullptr, nullptr, appData ? appData->c_str() : nullptr};
}

// A program with windows gets standard handles only where they were redirected; started from a
// console, it attaches to that console to write there, unless Windows attached it already. The
// console does not wait for such a program, so what it writes may come after the next prompt.
Console OpenConsole() {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (!Usable(out) || !Usable(err)) {
    AttachConsole(ATTACH_PARENT_PROCESS);
    HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (!Usable(out)) out = console;
    if (!Usable(err)) err = console;
  }
  static HandleBuffer outBuffer(out), errBuffer(err);
  static std::ostream outStream(&outBuffer), errStream(&errBuffer);
  return {outStream, errStream};
}

// A console, CON, opens only for reading or for writing, never just to be asked of: its name tells
// it, as it tells every device's.
bool IsDeviceOrPipe(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\:");
  if (IsWindowsDeviceName(slash == std::string::npos ? path : path.substr(slash + 1))) return true;
  HANDLE handle = OpenToAsk(WidePath(path));
  if (handle == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(handle);
  CloseHandle(handle);
  return type != FILE_TYPE_DISK;
}

bool IsOwnOutput(const std::string& path) {
  HANDLE handle = OpenToAsk(WidePath(path));
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool own = false;
  for (const DWORD stream : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    HANDLE output = GetStdHandle(stream);
    if (Usable(output) && SameHandleFile(handle, output)) own = true;
  }
  CloseHandle(handle);
  return own;
}

// NTFS compares names by the table of upper case it was formatted with, which
// CompareStringOrdinal uses too.
bool SameFileName(std::string_view a, std::string_view b) {
  const std::wstring one = WidePath(a), other = WidePath(b);
  return CompareStringOrdinal(one.data(), static_cast<int>(one.size()), other.data(),
                              static_cast<int>(other.size()), TRUE) == CSTR_EQUAL;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  HANDLE one = OpenToAsk(a.wstring());
  if (one == INVALID_HANDLE_VALUE) return false;
  HANDLE other = OpenToAsk(b.wstring());
  const bool same = other != INVALID_HANDLE_VALUE && SameHandleFile(one, other);
  if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
  CloseHandle(one);
  return same;
}
