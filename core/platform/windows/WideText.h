#pragma once

#include <string>
#include <string_view>

namespace core {

// Windows' own functions take text as UTF-16; the core holds it as UTF-8.

// A path for the functions ending in W, which alone reach every file name: the others take the
// legacy code page, in which a Japanese folder name may not exist.
std::wstring WidePath(std::string_view utf8);

std::string Utf8FromWide(std::wstring_view wide);

}  // namespace core
