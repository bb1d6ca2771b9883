#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The SHA-256 digest of bytes given a part at a time, in 64 lower-case hexadecimal digits: what
// the commit journal records of each file, so that a start tells the very bytes a commit wrote
// from any others, however large the file.
class Sha256Digest {
 public:
  void Add(std::string_view bytes);
  std::string Hex() const;

 private:
  std::array<std::uint32_t, 8> state_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::array<unsigned char, 64> block_{};  // the bytes not yet compressed
  std::size_t blockSize_ = 0;
  std::uint64_t total_ = 0;
};

std::string Sha256(std::string_view bytes);

}  // namespace core
