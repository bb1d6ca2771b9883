#pragma once

#include <string>
#include <string_view>

// The SHA-256 digest of `bytes` in 64 lower-case hexadecimal digits: what the commit journal
// records of each file, so that a start tells the very bytes a commit wrote from any others.
std::string Sha256(std::string_view bytes);
