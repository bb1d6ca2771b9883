#include "core/text/Cp932.h"

#include <gtest/gtest.h>

using namespace core;

TEST(Cp932, VariantCharactersRoundTripByteForByte) {
  // ～ － ∥ ￠ ￡ ￢, NEC ① and ㈱, IBM extension 髙 and 﨑, and ソ 表 whose trail byte is a
  // backslash.
  const std::string bytes =
      "\x81\x60\x81\x7c\x81\x61\x81\x91\x81\x92\x81\xca\x87\x40\x87\x8a"
      "\xfb\xfc\xfa\xb1\x83\x5c\x95\x5c";
  const Cp932Result decoded = DecodeCp932(bytes);
  ASSERT_TRUE(decoded.text);
  EXPECT_EQ(*decoded.text, "～－∥￠￡￢①㈱髙﨑ソ表");
  EXPECT_EQ(EncodeCp932(*decoded.text).text, bytes);
}

TEST(Cp932, SingleByteCharactersKeepTheirAsciiAndKatakanaMeaning) {
  // 0x5C and 0x7E stay backslash and tilde as on Windows, not yen sign and overline.
  const Cp932Result decoded = DecodeCp932("\\~\xb1\xdf");
  EXPECT_EQ(decoded.text, "\\~ｱﾟ");
}

TEST(Cp932, LookAlikesEncodeToTheCodesWindowsWrites) {
  // What an input method or a paste may give for ～ － ∥ ￠ ￡ ￢.
  EXPECT_EQ(EncodeCp932("〜−‖¢£¬").text, "\x81\x60\x81\x7c\x81\x61\x81\x91\x81\x92\x81\xca");
}

struct BadBytes {
  const char* name;
  std::string_view bytes;
  std::size_t offset;
};

class Cp932RefusesBytes : public testing::TestWithParam<BadBytes> {};

TEST_P(Cp932RefusesBytes, ReportingWhere) {
  const Cp932Result decoded = DecodeCp932(GetParam().bytes);
  EXPECT_FALSE(decoded.text);
  EXPECT_EQ(decoded.failure.offset, GetParam().offset);
}

INSTANTIATE_TEST_SUITE_P(Cp932, Cp932RefusesBytes,
                         testing::Values(BadBytes{"BadTrailByte", "ab\x81\x20", 2},
                                         BadBytes{"LeadByteAtTheEnd", "ab\x81", 2},
                                         BadBytes{"Byte80", "a\x80", 1},
                                         BadBytes{"ByteA0", "\xa0", 0},
                                         BadBytes{"ByteFD", "\x82\xa0\xfd", 2},
                                         BadBytes{"UnassignedRow", "\x85\x40", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Cp932, ReportsWhereEncodingFails) {
  const Cp932Result encoded = EncodeCp932("a😀b");
  EXPECT_FALSE(encoded.text);
  EXPECT_EQ(encoded.failure.offset, 1u);
}
