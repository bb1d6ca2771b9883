#include "tests/core/SystemCp932.h"

#include <iconv.h>

#include <cassert>
#include <cerrno>

using namespace core;

namespace {

// `growth`: how many times its input the output can be at most.
Cp932Result Convert(const char* to, const char* from, std::string_view input, std::size_t growth) {
  iconv_t cd = iconv_open(to, from);
  assert(cd != reinterpret_cast<iconv_t>(-1) && "the C library lacks CP932");
  std::string output(input.size() * growth + 4, '\0');
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char* out = output.data();
  std::size_t outLeft = output.size();
  const std::size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) {
    assert(errno != E2BIG);
    return {std::nullopt, {static_cast<std::size_t>(in - input.data())}};
  }
  output.resize(output.size() - outLeft);
  return {std::move(output), {}};
}

}  // namespace

// A character takes one or two bytes in code page 932 and one to three in UTF-8, and never fewer
// in UTF-8: a half-width katakana grows from one byte to three, a kanji from two to three.
Cp932Result SystemDecodeCp932(std::string_view bytes) {
  return Convert("UTF-8", "CP932", bytes, 3);
}

Cp932Result SystemEncodeCp932(std::string_view utf8) { return Convert("CP932", "UTF-8", utf8, 1); }
