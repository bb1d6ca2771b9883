#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "tests/core/Hex.h"
#include "tests/core/SystemCp932.h"

using namespace core;

// The program's own tables convert as the system does, byte for byte and failure for failure: on
// Linux as glibc's iconv, under Windows as Windows' own conversion.

namespace {

// The text, or where it fails.
std::string Outcome(const Cp932Result& result) {
  return result.text ? Hex(*result.text) : "fails at " + std::to_string(result.failure.offset);
}

// Each test lists the inputs that convert otherwise, so that one failure names all.

TEST(Cp932AgreesWithTheSystem, OnEverySequenceOfOneAndTwoBytes) {
  // Every double-byte code among them, and every lead byte before a byte that is no trail byte.
  std::vector<std::string> differing;
  const auto check = [&](const std::string& bytes) {
    if (Outcome(DecodeCp932(bytes)) != Outcome(SystemDecodeCp932(bytes))) {
      differing.push_back(Hex(bytes));
    }
  };
  for (unsigned first = 0; first <= 0xFF; ++first) {
    check(std::string(1, static_cast<char>(first)));
    for (unsigned second = 0; second <= 0xFF; ++second) {
      check(std::string{static_cast<char>(first), static_cast<char>(second)});
    }
  }
  EXPECT_EQ(differing, std::vector<std::string>{});
}

TEST(Cp932AgreesWithTheSystem, OnEveryCharacter) {
  // Written, and as the files give it back.
  std::vector<std::string> differing;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string character = Utf8Of(c);
    const Cp932Result written = SystemEncodeCp932(character);
    const Cp932Result stored = written.text ? SystemDecodeCp932(*written.text) : written;
    if (Outcome(EncodeCp932(character)) != Outcome(written) ||
        Outcome(StoredCp932(character)) != Outcome(stored)) {
      differing.push_back(CodeOf(c));
    }
  }
  EXPECT_EQ(differing, std::vector<std::string>{});
}

// Every code that reads as a character, one after another in one text, then a byte that reads as
// nothing: the failure is found at its offset in a long text too.
TEST(Cp932AgreesWithTheSystem, OnALongText) {
  std::string bytes;
  for (unsigned first = 0; first <= 0xFF; ++first) {
    for (unsigned second = 0x40; second <= 0xFC; ++second) {
      const std::string code{static_cast<char>(first), static_cast<char>(second)};
      if (SystemDecodeCp932(code).text) bytes += code;
    }
  }
  const Cp932Result system = SystemDecodeCp932(bytes);
  ASSERT_TRUE(system.text);
  EXPECT_EQ(Outcome(DecodeCp932(bytes)), Outcome(system));
  EXPECT_EQ(Outcome(EncodeCp932(*system.text)), Outcome(SystemEncodeCp932(*system.text)));
  EXPECT_EQ(Outcome(StoredCp932(*system.text)), Outcome(system));
  EXPECT_EQ(Outcome(DecodeCp932(bytes + "\xFD")), Outcome(SystemDecodeCp932(bytes + "\xFD")));
  EXPECT_EQ(Outcome(EncodeCp932(*system.text + "é")),
            Outcome(SystemEncodeCp932(*system.text + "é")));
}

struct BrokenUtf8 {
  const char* name;
  std::string_view text;
};

class Cp932AgreesOnBrokenUtf8 : public testing::TestWithParam<BrokenUtf8> {};

TEST_P(Cp932AgreesOnBrokenUtf8, FailingAtTheSameOffset) {
  for (const std::string& text : {std::string(GetParam().text), "ab" + std::string(GetParam().text),
                                  std::string(GetParam().text) + "ab"}) {
    EXPECT_EQ(Outcome(EncodeCp932(text)), Outcome(SystemEncodeCp932(text))) << Hex(text);
    EXPECT_EQ(Outcome(StoredCp932(text)), Outcome(SystemEncodeCp932(text))) << Hex(text);
  }
}

INSTANTIATE_TEST_SUITE_P(Cp932, Cp932AgreesOnBrokenUtf8,
                         testing::Values(BrokenUtf8{"LoneContinuationByte", "\x80"},
                                         BrokenUtf8{"OverlongSlash", "\xC0\xAF"},
                                         BrokenUtf8{"OverlongThreeBytes", "\xE0\x80\xAF"},
                                         BrokenUtf8{"OverlongFourBytes", "\xF0\x80\x80\xAF"},
                                         BrokenUtf8{"Surrogate", "\xED\xA0\x80"},
                                         BrokenUtf8{"BeyondU10FFFF", "\xF4\x90\x80\x80"},
                                         BrokenUtf8{"LeadF5", "\xF5\x80\x80\x80"},
                                         BrokenUtf8{"FiveBytes", "\xF8\x88\x80\x80\x80"},
                                         BrokenUtf8{"ByteFF", "\xFF"},
                                         BrokenUtf8{"CutShort", "\xE3\x81"},
                                         BrokenUtf8{"CutByAnAsciiByte",
                                                    "\xE3\x81"
                                                    "a"},
                                         BrokenUtf8{"CodePage932Kana", "\x82\xA0"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
