#pragma once

#include <string_view>

#include "core/text/Cp932.h"

// The system's own conversion of code page 932, which the program's tables are held to: glibc's
// iconv on Linux, and on Windows its own conversion, given and giving glibc's bytes where the two
// differ (core/FORMAT.md, "Characters with more than one code"). Each converts as DecodeCp932 and
// EncodeCp932 are to, failures and their offsets included.
core::Cp932Result SystemDecodeCp932(std::string_view bytes);
core::Cp932Result SystemEncodeCp932(std::string_view utf8);
