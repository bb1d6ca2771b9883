#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/files/FileIo.h"

namespace core {

// A regular file open for reading, through each system's own calls (core/platform/). What
// ReadWholeFile, ReadInPieces and CopyNewFile read, they read through this, in one body for every
// system, so that what they refuse and the ceiling they keep cannot drift apart.
class ReadableFile {
 public:
  // Opens `path`, never blocking whatever it names. Anything but a regular file is refused
  // (NotRegularFile: a device, a pipe, a socket or a folder), as is a file the system cannot open.
  static std::variant<ReadableFile, FileBytes> Open(const std::string& path);

  ~ReadableFile();
  ReadableFile(ReadableFile&& other) noexcept;
  ReadableFile& operator=(ReadableFile&&) = delete;
  ReadableFile(const ReadableFile&) = delete;
  ReadableFile& operator=(const ReadableFile&) = delete;

  // The size the system gave as the file was opened; a file may grow while it is read.
  std::uint64_t Size() const { return size_; }

  // Hands every part read to `piece` until `piece` returns false or the file ends. Gives the
  // system's error number, or 0.
  template <typename Piece>
  int ReadToEnd(Piece piece) {
    char buffer[1 << 16];
    while (true) {
      const Part part = Read(buffer, sizeof buffer);
      if (part.error != 0) return part.error;
      if (part.bytes == 0 || !piece(std::string_view(buffer, part.bytes))) return 0;
    }
  }

 private:
  // What one read gives: the bytes read, none at the end, or the system's error number.
  struct Part {
    std::size_t bytes = 0;
    int error = 0;
  };

  ReadableFile(std::intptr_t handle, std::uint64_t size) : handle_(handle), size_(size) {}
  Part Read(char* buffer, std::size_t size);

  // The system's handle: a file descriptor, or a Windows HANDLE; -1 is neither.
  std::intptr_t handle_;
  std::uint64_t size_;
};

}  // namespace core
