#pragma once

#include <cstdio>
#include <string>

// Bytes as the code page 932 table writes them: two upper-case hex digits each.
inline std::string Hex(const std::string& bytes) {
  std::string hex;
  char digits[3];
  for (const unsigned char byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", byte);
    hex += digits;
  }
  return hex;
}
