#include "core/format/Sha256.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/format/Sha256Blocks.h"

using namespace core;

namespace {

struct Digest {
  const char* name;
  std::string bytes;
  const char* sha256;
};

void PrintTo(const Digest& digest, std::ostream* out) { *out << digest.name; }

class Sha256Example : public testing::TestWithParam<Digest> {};

TEST_P(Sha256Example, IsTheStandardOne) { EXPECT_EQ(Sha256(GetParam().bytes), GetParam().sha256); }

// A file is digested as it is read, in parts of whatever size the system hands over: parts that
// end inside a block, fill one exactly or span several give the digest of the whole.
TEST_P(Sha256Example, IsTheSameGivenInParts) {
  const std::string& bytes = GetParam().bytes;
  for (const std::size_t part : {1, 7, 63, 64, 65, 1000}) {
    Sha256Digest digest;
    for (std::size_t at = 0; at < bytes.size(); at += part) digest.Add(bytes.substr(at, part));
    EXPECT_EQ(digest.Hex(), GetParam().sha256) << "in parts of " << part;
  }
}

// The examples of FIPS 180-2, and the lengths around the padding's block boundary, where the
// length in bits no longer fits the last block.
INSTANTIATE_TEST_SUITE_P(
    Sha256, Sha256Example,
    testing::Values(Digest{"Empty", "",
                           "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
                    Digest{"OneBlock", "abc",
                           "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
                    Digest{"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                           "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
                    Digest{"LengthStillInTheBlock", std::string(55, 'a'),
                           "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
                    Digest{"LengthInABlockOfItsOwn", std::string(56, 'a'),
                           "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
                    Digest{"WholeBlock", std::string(64, 'a'),
                           "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
                    Digest{"MillionBytes", std::string(1000000, 'a'),
                           "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}),
    [](const auto& info) { return std::string(info.param.name); });

// The processor's SHA extensions, where it has them, take blocks as the portable rounds do, one or
// several at a time, from whatever state the blocks before left.
TEST(Sha256Blocks, TheShaExtensionsGiveThePortableState) {
  std::mt19937 random(7);
  std::string bytes(64 * 36, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  const auto* blocks = reinterpret_cast<const unsigned char*>(bytes.data());
  Sha256State state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  for (std::size_t count = 1; count <= 8; blocks += 64 * count, ++count) {
    Sha256State byExtensions = state;
    if (!Sha256BlocksByShaExtensions(byExtensions, blocks, count)) {
      GTEST_SKIP() << "the processor has no SHA extensions";
    }
    Sha256BlocksPortable(state, blocks, count);
    EXPECT_EQ(byExtensions, state) << count << " blocks";
  }
}

}  // namespace
