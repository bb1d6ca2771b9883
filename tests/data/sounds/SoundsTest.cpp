// The feedback sounds as the build delivers them, read as the platform's player reads them: a
// RIFF file with a PCM format chunk and a data chunk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/Files.h"

namespace {

// Reads a little-endian number by going from its highest byte down, shifting the value up before
// adding each byte: 22 56 00 00 in hexadecimal gives 0x5622, which is 22050.
std::uint32_t Little(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    // Without the cast, a byte of 0x80 or more could be negative and set all the higher bits.
    value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
  }
  return value;
}

struct Sound {
  std::string name;
  // Sign changes per second: twice the pitch for these simple tones, which tells the bright
  // chime from the low buzz.
  int fewestCrossings;
  int mostCrossings;
};

void PrintTo(const Sound& sound, std::ostream* out) { *out << sound.name; }

class SoundTest : public testing::TestWithParam<Sound> {};

TEST_P(SoundTest, IsQuietShortMonoPcmWithThePromisedPitch) {
  const std::string bytes = ReadBytes(std::string(WAV_DIR) + "/" + GetParam().name);

  // 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header; the fixed offsets
  // below rely on them.
  ASSERT_GE(bytes.size(), 44u) << GetParam().name;
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  // The RIFF size leaves out its own field and the tag before it.
  EXPECT_EQ(Little(bytes, 4, 4), bytes.size() - 8);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Little(bytes, 16, 4), 16u);
  EXPECT_EQ(Little(bytes, 20, 2), 1u);  // PCM
  EXPECT_EQ(Little(bytes, 22, 2), 1u);  // channels
  EXPECT_EQ(Little(bytes, 24, 4), 22050u);
  // Bytes per second: 22050 samples of 2 bytes.
  EXPECT_EQ(Little(bytes, 28, 4), 44100u);
  EXPECT_EQ(Little(bytes, 32, 2), 2u);
  EXPECT_EQ(Little(bytes, 34, 2), 16u);
  EXPECT_EQ(bytes.substr(36, 4), "data");
  // The samples must run to the end of the file, so no other chunk may follow them.
  ASSERT_EQ(Little(bytes, 40, 4), bytes.size() - 44);

  std::vector<int> samples;
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
    // The cast restores the sign: 0xFFFF becomes -1.
    samples.push_back(static_cast<std::int16_t>(Little(bytes, at, 2)));
  }
  const double seconds = samples.size() / 22050.0;
  EXPECT_GE(seconds, 0.3);
  EXPECT_LE(seconds, 0.5);

  int peak = 0;
  for (int sample : samples) peak = std::max(peak, std::abs(sample));
  EXPECT_GT(peak, 32767 / 10) << "too quiet to hear";
  EXPECT_LT(peak, 32767 * 6 / 10) << "too loud, or clipping";
  EXPECT_LT(std::abs(samples.front()), 100) << "clicks as it starts";
  EXPECT_LT(std::abs(samples.back()), 100) << "clicks as it ends";

  int crossings = 0;
  int sign = 0;
  for (int sample : samples) {
    const int now = (sample > 0) - (sample < 0);
    // Zeros are passed over and the last sign is kept, so 5, 0, -3 counts as one crossing.
    if (now != 0 && sign != 0 && now != sign) ++crossings;
    if (now != 0) sign = now;
  }
  EXPECT_GE(crossings / seconds, GetParam().fewestCrossings);
  EXPECT_LE(crossings / seconds, GetParam().mostCrossings);
}

INSTANTIATE_TEST_SUITE_P(FeedbackSounds, SoundTest,
                         testing::Values(Sound{"a", 2000, 5000}, Sound{"a2", 200, 320}),
                         [](const testing::TestParamInfo<Sound>& info) { return info.param.name; });

}  // namespace
