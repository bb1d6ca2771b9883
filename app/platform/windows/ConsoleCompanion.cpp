// ProVokaro2.com, the console's way into ProVokaro2.exe, as a program with windows usually has
// one: the Command Prompt, which takes a .com before an .exe of the same name, waits for a
// console program, but not for one with windows. This starts ProVokaro2.exe beside it with the
// same arguments and the console's standard handles, waits for it, and ends with its exit status.
// Started without arguments, as for the windows alone, it leaves the console free at once.
// Nothing but Windows' own calls, so that it needs no DLL of its own.

#include <windows.h>

namespace {

// Longer than any path Windows gives a program.
constexpr DWORD kLongest = 32768;
wchar_t program[kLongest];
wchar_t commandLine[2 * kLongest];

// The arguments in the command line as given, after the program's own name: quoted or not, up
// to the first blank after it.
const wchar_t* Arguments(const wchar_t* line) {
  bool quoted = false;
  for (; *line != L'\0'; ++line) {
    if (*line == L'"') quoted = !quoted;
    if (!quoted && (*line == L' ' || *line == L'\t')) break;
  }
  return line;
}

void Say(const wchar_t* text) {
  DWORD written = 0;
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(err, &mode)) {
    WriteConsoleW(err, text, lstrlenW(text), &written, nullptr);
    return;
  }
  char utf8[1024];
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
  if (bytes > 1) WriteFile(err, utf8, static_cast<DWORD>(bytes - 1), &written, nullptr);
}

}  // namespace

int main() {
  const DWORD length = GetModuleFileNameW(nullptr, program, kLongest);
  if (length < 4 || length >= kLongest) return 1;
  lstrcpyW(program + length - 4, L".exe");
  const wchar_t* arguments = Arguments(GetCommandLineW());
  lstrcpyW(commandLine, L"\"");
  lstrcatW(commandLine, program);
  lstrcatW(commandLine, L"\"");
  lstrcatW(commandLine, arguments);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program, commandLine, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &started)) {
    Say(L"ProVokaro2.exe を起動できませんでした。\r\n");
    return 1;
  }
  CloseHandle(started.hThread);
  DWORD status = 0;
  const wchar_t* rest = arguments;
  while (*rest == L' ' || *rest == L'\t') ++rest;
  if (*rest != L'\0') {
    WaitForSingleObject(started.hProcess, INFINITE);
    GetExitCodeProcess(started.hProcess, &status);
  }
  CloseHandle(started.hProcess);
  return static_cast<int>(status);
}
