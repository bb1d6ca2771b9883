/*
 * Checks the byte offset at which FirstInvalidUtf8 stops, over a table of well-formed texts and of
 * sequences that are stray, cut short, overlong, surrogates or out of range.
 */
#include "core/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace core;

namespace {

struct Utf8Case {
  const char* name;
  std::string text;
  // The offset of the bad sequence's first byte, not of the place where it breaks: "a\xE8\xAA"
  // gives 1, not 3. A text with no bad sequence gives its length in bytes, so "apple,\t\r\n" gives
  // 9.
  std::size_t invalidAt;
};

void PrintTo(const Utf8Case& c, std::ostream* out) { *out << c.name; }

class FindsInvalidUtf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(FindsInvalidUtf8, AtTheFirstSequenceThatIsNotWellFormed) {
  EXPECT_EQ(FirstInvalidUtf8(GetParam().text), GetParam().invalidAt);
}

INSTANTIATE_TEST_SUITE_P(
    Utf8, FindsInvalidUtf8,
    testing::Values(Utf8Case{"Ascii", "apple,\t\r\n", 9},
                    Utf8Case{"TwoThreeAndFourBytes", "é語😀\u07FF\uFFFF\U0010FFFF", 18},
                    Utf8Case{"LoneContinuationByte", "ab\x80", 2},
                    Utf8Case{"CutShortAtTheEnd", "a\xE8\xAA", 1},
                    Utf8Case{"OverlongTwoBytes", "a\xC1\xBF", 1},
                    Utf8Case{"OverlongThreeBytes", "\xE0\x9F\xBF", 0},
                    Utf8Case{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", 0},
                    Utf8Case{"Surrogate", "x\xED\xA0\x80", 1},
                    Utf8Case{"BeyondU10FFFF", "\xF4\x90\x80\x80", 0},
                    Utf8Case{"LeadByteF5", "\xF5\x80\x80\x80", 0},
                    // りんご in code page 932.
                    Utf8Case{"CodePage932Kana", "\x82\xE8\x82\xF1\x82\xB2", 0}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

}  // namespace
