// The command line of a program with windows, started from a console as a learner starts it in
// the Command Prompt: Windows gives it no standard handles, and what it reports reaches that
// console as Japanese text, whatever the console's code page.

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "core/platform/windows/WideText.h"

using namespace core;

namespace {

// A console of the test's own, in place of the one it may have been given.
class OwnConsole : public testing::Test {
 protected:
  void SetUp() override {
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    screen_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(screen_, INVALID_HANDLE_VALUE);
  }
  void TearDown() override {
    CloseHandle(screen_);
    FreeConsole();
  }

  // Starts the program as the Command Prompt starts a program with windows, with no standard
  // handles, and gives its exit status.
  DWORD Run(const std::wstring& arguments) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"ProVokaro2.exe " + arguments;
    const std::wstring program = WidePath(PROGRAM);
    EXPECT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &startup, &process));
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
  }

  // Starts the console companion as the Command Prompt starts a console program, on this
  // console or with its standard output and error given, and gives its exit status once it has
  // ended.
  DWORD RunCompanion(const std::wstring& arguments, HANDLE output = nullptr) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (output) {
      startup.dwFlags = STARTF_USESTDHANDLES;
      startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
      startup.hStdOutput = output;
      startup.hStdError = output;
    }
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"ProVokaro2 " + arguments;
    const std::wstring program = WidePath(COMPANION);
    EXPECT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                               nullptr, nullptr, &startup, &process));
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
  }

  // The console's text, line by line, without the blanks that pad each to the console's width.
  std::string Screen() const {
    CONSOLE_SCREEN_BUFFER_INFO info;
    EXPECT_TRUE(GetConsoleScreenBufferInfo(screen_, &info));
    std::string text;
    // The cursor stands at the start of the line after the last one written.
    for (SHORT row = 0; row < info.dwCursorPosition.Y; ++row) {
      std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
      DWORD read = 0;
      ReadConsoleOutputCharacterW(screen_, line.data(), info.dwSize.X, {0, row}, &read);
      line.resize(read);
      line.erase(line.find_last_not_of(L' ') + 1);
      text += Utf8FromWide(line) + "\n";
    }
    return text;
  }

  HANDLE screen_ = INVALID_HANDLE_VALUE;
};

TEST_F(OwnConsole, HelpIsWrittenToTheConsoleItWasStartedFrom) {
  // Japanese Windows' own code page, in which UTF-8 bytes would show as other characters.
  SetConsoleOutputCP(932);
  EXPECT_EQ(Run(L"--help"), 0u);
  const std::string screen = Screen();
  EXPECT_TRUE(screen.starts_with("使い方：\n  ProVokaro2\n")) << screen;
  EXPECT_NE(screen.find("この説明を表示します。\n"), std::string::npos) << screen;
}

TEST_F(OwnConsole, MisuseIsWrittenToTheConsoleToo) {
  EXPECT_EQ(Run(L"--imprt"), 2u);
  EXPECT_EQ(Screen(),
            "「--imprt」というオプションはありません。\n"
            "使い方は「ProVokaro2 --help」で表示できます。\n");
}

// ProVokaro2.com, which the Command Prompt takes before ProVokaro2.exe: it has ended only once the
// program has, with the program's exit status and its report on the console.
TEST_F(OwnConsole, CompanionWaitsForTheReportAndItsStatus) {
  EXPECT_EQ(RunCompanion(L"--imprt"), 2u);
  EXPECT_EQ(Screen(),
            "「--imprt」というオプションはありません。\n"
            "使い方は「ProVokaro2 --help」で表示できます。\n");
}

// Redirected to a file, the report is the file's, as UTF-8.
TEST_F(OwnConsole, CompanionHandsOnARedirection) {
  wchar_t folder[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, folder), 0u);
  const std::wstring path = std::wstring(folder) + L"ProVokaro2の報告.txt";
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(RunCompanion(L"--help", file), 0u);
  CloseHandle(file);
  file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  char bytes[64] = {};
  DWORD read = 0;
  ReadFile(file, bytes, sizeof bytes - 1, &read, nullptr);
  CloseHandle(file);
  EXPECT_TRUE(std::string(bytes, read).starts_with("使い方：\n")) << bytes;
  EXPECT_EQ(Screen(), "");
}

}  // namespace
