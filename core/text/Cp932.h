#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The one place where text crosses between code page 932, the encoding of every data file, and
// UTF-8, the encoding of text in memory. Both directions use the Microsoft mapping, so the
// characters that differ between Shift_JIS variants (～ － ∥ ￠ ￡ ￢, NEC and IBM extensions) read
// and write back byte for byte.

struct Cp932Failure {
  // Byte offset in the input of the first sequence that could not be converted.
  std::size_t offset = 0;
};

// Either the converted text, or where conversion failed.
struct Cp932Result {
  std::optional<std::string> text;
  Cp932Failure failure;
};

Cp932Result DecodeCp932(std::string_view bytes);
Cp932Result EncodeCp932(std::string_view utf8);
// EncodeCp932 straight into `out`, which has room for the UTF-8 bytes (no character takes more in
// code page 932), so that a file of many texts is built without a copy of its own in UTF-8. Gives
// where the written bytes end, or nullptr where EncodeCp932 fails.
char* EncodeCp932Into(std::string_view utf8, char* out);

// The text as the files give it back once written: EncodeCp932 and DecodeCp932 in one pass, so a
// look-alike such as 〜 becomes the ～ its code reads as. Fails where EncodeCp932 fails.
Cp932Result StoredCp932(std::string_view utf8);

}  // namespace core
