/*
 * Starts programs for the tests through CreateProcessW, watches and ends them, and manages
 * temporary folders. The constructor turns a Launch into a quoted command line, an environment
 * block and, where output is redirected, three inheritable handles, then keeps the process handle
 * for the later calls. Running, Wait and Kill work on that handle, and Kill leaves a flag that
 * changes what Wait reports.
 */
#include "tests/support/Process.h"

#include <windows.h>

#include <cwctype>
#include <map>
#include <random>
#include <stdexcept>

#include "core/platform/windows/WideText.h"

using namespace core;

// The process handle stays open until the destructor, so the exit status can still be asked for
// after the program has ended.
struct Process::Handle {
  PROCESS_INFORMATION process{};
  bool killed = false;
};

namespace {

// Quoted so that the program's C runtime, or CommandLineToArgvW, splits it back into the same
// argument: backslashes count only before a quote.
std::wstring Quoted(const std::wstring& argument) {
  // An empty argument needs its quotes, or it would vanish from the command line.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring quoted = L"\"";
  // The end is tested inside the loop, after counting, because backslashes at the very end need
  // treatment of their own.
  for (auto at = argument.begin();; ++at) {
    std::size_t backslashes = 0;
    for (; at != argument.end() && *at == L'\\'; ++at) ++backslashes;
    if (at == argument.end()) {
      quoted.append(backslashes * 2, L'\\');
      break;
    }
    // One backslash before a quote becomes three, two for itself and one for the quote; before any
    // other character the count stays as it is.
    quoted.append(*at == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    quoted.push_back(*at);
  }
  return quoted + L'"';
}

// Windows compares the names of variables without regard to case, and wants them in order.
struct NameOrder {
  bool operator()(const std::wstring& a, const std::wstring& b) const {
    return _wcsicmp(a.c_str(), b.c_str()) < 0;
  }
};

// Starts from a copy of the test's own variables and applies the launch's changes in order, so a
// later change of the same name wins.
std::wstring EnvironmentBlock(const Launch& launch) {
  std::map<std::wstring, std::wstring, NameOrder> variables;
  wchar_t* const strings = GetEnvironmentStringsW();
  // Each entry ends in a null character, and an empty entry ends the list.
  for (const wchar_t* entry = strings; *entry; entry += wcslen(entry) + 1) {
    // A name may start with "=", as those of the current folders of the drives do.
    const wchar_t* equals = wcschr(entry + 1, L'=');
    if (equals) variables[std::wstring(entry, equals)] = equals + 1;
  }
  FreeEnvironmentStringsW(strings);
  for (const auto& [name, value] : launch.environment) {
    if (value) {
      // Setting "path" where "Path" exists replaces its value, as NameOrder makes them one key.
      variables[WidePath(name)] = WidePath(*value);
    } else {
      variables.erase(WidePath(name));
    }
  }
  std::wstring block;
  for (const auto& [name, value] : variables) block += name + L'=' + value + L'\0';
  // Closes the block with an empty entry, the form CreateProcessW expects.
  return block + L'\0';
}

// The caller owns the handle and must close it. TRUE in the attributes is what lets a started
// program inherit it.
HANDLE Inheritable(const std::filesystem::path& file, DWORD access, DWORD creation) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE handle = CreateFileW(file.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                              creation, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + file.string());
  return handle;
}

}  // namespace

bool RenamesCanFail() { return false; }

bool MakeNamedPipe(const std::filesystem::path&) { return false; }

Process::Process(const Launch& launch) : handle_(std::make_unique<Handle>()) {
  if (launch.renamesFail) throw std::logic_error("renames cannot be refused on Windows");
  std::wstring commandLine = Quoted(launch.program.wstring());
  for (const std::string& argument : launch.arguments)
    commandLine += L' ' + Quoted(WidePath(argument));
  std::wstring environment = EnvironmentBlock(launch);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  const bool redirected = !launch.out.empty();
  if (redirected) {
    // The flag replaces all three standard handles together, so input needs one too; NUL reads as
    // an empty file.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = Inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput = Inheritable(launch.out, GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = Inheritable(launch.err, GENERIC_WRITE, CREATE_ALWAYS);
  }
  // The command line is passed as a writable buffer because CreateProcessW may change it. The flag
  // tells it that the environment is in wide characters.
  const bool started = CreateProcessW(launch.program.c_str(), commandLine.data(), nullptr, nullptr,
                                      redirected, CREATE_UNICODE_ENVIRONMENT, environment.data(),
                                      launch.folder.empty() ? nullptr : launch.folder.c_str(),
                                      &startup, &handle_->process);
  // The program has its own copies by now. The test's are closed before the check below, so a
  // failed start does not leak them.
  if (redirected) {
    for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
      CloseHandle(handle);
    }
  }
  if (!started) throw std::runtime_error("cannot start " + launch.program.string());
  CloseHandle(handle_->process.hThread);
}

Process::~Process() {
  if (Running()) Kill();
  CloseHandle(handle_->process.hProcess);
}

bool Process::Running() {
  return WaitForSingleObject(handle_->process.hProcess, 0) == WAIT_TIMEOUT;
}

// Waits without a time limit, and may be called again after the end, since an ended process stays
// signalled.
std::optional<int> Process::Wait() {
  WaitForSingleObject(handle_->process.hProcess, INFINITE);
  DWORD status = 0;
  if (handle_->killed || !GetExitCodeProcess(handle_->process.hProcess, &status)) {
    return std::nullopt;
  }
  return static_cast<int>(status);
}

void Process::Kill() {
  // Set because the forced exit status of 1 looks just like a program returning 1 itself.
  handle_->killed = true;
  TerminateProcess(handle_->process.hProcess, 1);
  // TerminateProcess only asks for the end and returns; waiting makes sure the program is gone
  // when Kill returns.
  Wait();
}

// Wine lets go of the files a program had open a moment after the program has been seen to end; a
// removal meanwhile fails for a sharing violation.
void RemoveTemporaryFolder(const std::filesystem::path& folder) {
  for (int tries = 1;; ++tries) {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (!error) return;
    // With 50 ms between tries, the hundredth failure comes after 99 pauses, about five seconds,
    // and throws the last error.
    if (tries == 100) throw std::filesystem::filesystem_error("cannot remove", folder, error);
    Sleep(50);
  }
}

// Windows has no mkdtemp: a name of our own drawing.
std::filesystem::path MakeTemporaryFolder(const std::string& prefix) {
  std::mt19937 generator{std::random_device{}()};
  for (int tries = 0; tries < 100; ++tries) {
    const std::filesystem::path candidate =
        std::filesystem::temp_directory_path() / (prefix + std::to_string(generator()));
    if (std::filesystem::create_directory(candidate)) return candidate;
  }
  throw std::runtime_error("no temporary folder");
}
