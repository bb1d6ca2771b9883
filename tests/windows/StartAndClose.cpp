// Starts a program with windows as a learner does, waits for its main window to show, asks it once
// to close, as a click on the window's close box does, and waits for the program to end. Built on
// its own, with no DLL to find, for the delivered program in a Wine prefix of its own
// (package_test.sh):
//   start_and_close PROGRAM
// Tells the window's title; ends with the program's exit status, or with 3 when no window showed
// within a minute and 4 when the program did not end within a minute of the request.

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD kMinute = 60000;

struct Search {
  DWORD process;
  HWND window = nullptr;
};

// A window of the program's own, shown, and owned by none of its other windows.
BOOL CALLBACK Visit(HWND window, LPARAM found) {
  auto* search = reinterpret_cast<Search*>(found);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != search->process || !IsWindowVisible(window) ||
      GetWindow(window, GW_OWNER) != nullptr) {
    return TRUE;
  }
  search->window = window;
  return FALSE;
}

std::string Utf8(const std::wstring& wide) {
  std::string text(wide.size() * 3, '\0');
  text.resize(static_cast<std::size_t>(
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                          static_cast<int>(text.size()), nullptr, nullptr)));
  return text;
}

}  // namespace

int main() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (count != 2) {
    std::fputs("usage: start_and_close PROGRAM\n", stderr);
    return 2;
  }
  std::wstring commandLine = L"\"" + std::wstring(arguments[1]) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(arguments[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &started)) {
    std::fprintf(stderr, "cannot start the program: error %lu\n", GetLastError());
    return 2;
  }

  Search search{started.dwProcessId};
  const ULONGLONG deadline = GetTickCount64() + kMinute;
  while (!search.window && GetTickCount64() < deadline &&
         WaitForSingleObject(started.hProcess, 100) == WAIT_TIMEOUT) {
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
  }
  if (!search.window) {
    std::fputs("no window showed\n", stderr);
    TerminateProcess(started.hProcess, 1);
    return 3;
  }
  std::wstring title(256, L'\0');
  title.resize(static_cast<std::size_t>(
      GetWindowTextW(search.window, title.data(), static_cast<int>(title.size()))));
  std::printf("window: %s\n", Utf8(title).c_str());

  PostMessageW(search.window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(started.hProcess, kMinute) != WAIT_OBJECT_0) {
    std::fputs("the program did not end\n", stderr);
    TerminateProcess(started.hProcess, 1);
    return 4;
  }
  DWORD status = 1;
  GetExitCodeProcess(started.hProcess, &status);
  return static_cast<int>(status);
}
