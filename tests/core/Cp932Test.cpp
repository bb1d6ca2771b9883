#include "core/Cp932.h"

#include <gtest/gtest.h>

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

TEST(Cp932, ReportsWhereDecodingFails) {
  const Cp932Result decoded = DecodeCp932("ab\x81\x20");
  EXPECT_FALSE(decoded.text);
  EXPECT_EQ(decoded.failure.offset, 2u);
}

TEST(Cp932, ReportsWhereEncodingFails) {
  const Cp932Result encoded = EncodeCp932("a😀b");
  EXPECT_FALSE(encoded.text);
  EXPECT_EQ(encoded.failure.offset, 1u);
}
