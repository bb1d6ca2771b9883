#include "tests/support/UnrenameableFile.h"

#include <windows.h>

#include <cerrno>
#include <stdexcept>

#include "core/platform/windows/WideText.h"

using namespace core;

int UnrenameableFile::Error() { return EACCES; }

// Shared for reading only: the save may read the file, but MoveFileExW cannot replace it.
UnrenameableFile::UnrenameableFile(std::string path) : path_(std::move(path)) {
  handle_ = CreateFileW(WidePath(path_).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot hold " + path_);
}

UnrenameableFile::~UnrenameableFile() { CloseHandle(handle_); }
