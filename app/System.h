#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/folder/DataFolder.h"

// What the program takes from the system it was started on, and where its reports go: text in
// UTF-8 on every system, as the core holds it.

// The arguments that follow the program's name.
std::vector<std::string> Arguments(int argc, char* argv[]);

// The variables of the environment that the data folder depends on, valid while the program runs.
core::Environment TheEnvironment();

// The standard output and error, which take UTF-8 text. Started from a console, a program with
// windows gets neither from Windows: it then writes to that console.
struct Console {
  std::ostream& out;
  std::ostream& err;
};
Console OpenConsole();

// Whether `path` names something that is neither a file nor a folder: a device or a pipe. Asked of
// the path itself, since the system follows /dev/stdout to the terminal, the pipe or the file it
// stands for, where the links themselves name none. False where nothing is there. On Windows,
// every name it keeps for a device (CON, NUL, COM1, ...) names one in every folder.
bool IsDeviceOrPipe(const std::string& path);

// Whether the file names `a` and `b`, in UTF-8, name the same file in one folder, as the file
// system compares them: byte for byte on Linux, in either case on Windows.
bool SameFileName(std::string_view a, std::string_view b);

// Whether `path` is the very file that the standard output or the standard error is written to.
bool IsOwnOutput(const std::string& path);

// Whether `a` and `b` are the same file or folder, by whatever names; false where either is not
// there. On Windows, the C library's stat gives no file numbers, and refuses a folder's name that
// ends in a separator.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);
