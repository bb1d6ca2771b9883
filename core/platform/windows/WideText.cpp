#include "core/platform/windows/WideText.h"

#include <windows.h>

namespace core {

std::wstring WidePath(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  // A UTF-8 character takes at least as many bytes as its UTF-16 form takes units.
  const int done = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), size);
  wide.resize(static_cast<std::size_t>(done));
  return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  // A UTF-16 unit becomes at most three bytes, a pair of them four.
  std::string utf8(static_cast<std::size_t>(size) * 3, '\0');
  const int done =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), size * 3, nullptr, nullptr);
  utf8.resize(static_cast<std::size_t>(done));
  return utf8;
}

}  // namespace core
