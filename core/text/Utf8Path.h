#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace core {

// Paths are UTF-8 in the core. A std::filesystem::path made from a plain string takes it in the
// system's narrow encoding, which on Windows is a legacy code page that loses a Japanese folder
// name; made from and read back as char8_t, the text stays UTF-8 on every system.

inline std::filesystem::path Utf8Path(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// With "/" between its parts on every system, as the core joins them.
inline std::string Utf8Text(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

inline std::string Utf8Name(const std::filesystem::path& path) { return Utf8Text(path.filename()); }

}  // namespace core
