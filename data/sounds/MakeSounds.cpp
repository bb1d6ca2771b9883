// Makes the typed course's two feedback sounds in the directory given as the only argument:
// "a", a bright rising chime for a right answer, and "a2", a low falling buzz for a wrong one.
// Both are 16-bit mono PCM WAV at 22050 Hz, named without an extension because the course plays
// them by exactly these names.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kSeconds = 0.4;
constexpr int kLength = static_cast<int>(kRate * kSeconds);
// Both sounds sit well below full scale: they accompany every answer and must not startle.
constexpr double kChimePeak = 0.5;
constexpr double kBuzzPeak = 0.35;
// Every sound rises from and falls back to silence, so that it never clicks; the fall is the longer
// so that the chime's ringing tail dies away rather than stops.
constexpr double kRiseSeconds = 0.004;
constexpr double kFallSeconds = 0.03;

using Wave = std::vector<double>;

double Edges(int i) {
  const double t = static_cast<double>(i) / kRate;
  const double fromEnd = static_cast<double>(kLength - 1 - i) / kRate;
  return std::min({1.0, t / kRiseSeconds, fromEnd / kFallSeconds});
}

// Three notes of a rising E major arpeggio, each struck a little after the one before and dying
// away like a small bell; a quiet octave partial adds the shine.
Wave Chime() {
  struct Note {
    double hertz;
    double start;
    double decay;
  };
  const Note notes[] = {{1318.5, 0.0, 0.07}, {1661.2, 0.07, 0.08}, {1975.5, 0.14, 0.11}};
  Wave wave(kLength, 0.0);
  for (const Note& note : notes) {
    for (int i = static_cast<int>(note.start * kRate); i < kLength; ++i) {
      const double t = static_cast<double>(i) / kRate - note.start;
      const double phase = 2 * std::numbers::pi * note.hertz * t;
      const double strike = std::min(1.0, t / kRiseSeconds);
      wave[i] +=
          strike * std::exp(-t / note.decay) * (std::sin(phase) + 0.25 * std::sin(2 * phase));
    }
  }
  return wave;
}

// A square wave built from its odd harmonics below 4 kHz, so it buzzes without the aliasing of a
// raw square; its pitch sags from 140 Hz to 110 Hz and it fades out over the last 0.1 s.
Wave Buzz() {
  Wave wave(kLength, 0.0);
  double phase = 0.0;
  for (int i = 0; i < kLength; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hertz = 140.0 - 30.0 * t / kSeconds;
    double value = 0.0;
    for (int n = 1; n * hertz < 4000.0; n += 2) value += std::sin(n * phase) / n;
    wave[i] = value * std::min(1.0, (kSeconds - t) / 0.1);
    phase += 2 * std::numbers::pi * hertz / kRate;
  }
  return wave;
}

std::vector<std::int16_t> Samples(const Wave& wave, double peak) {
  double loudest = 0.0;
  for (double value : wave) loudest = std::max(loudest, std::abs(value));
  std::vector<std::int16_t> samples;
  samples.reserve(wave.size());
  for (int i = 0; i < static_cast<int>(wave.size()); ++i) {
    samples.push_back(
        static_cast<std::int16_t>(std::lround(wave[i] * Edges(i) * peak * 32767 / loudest)));
  }
  return samples;
}

void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples) {
  const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  std::string bytes = "RIFF";
  PutLittleEndian(bytes, 36 + dataSize, 4);
  bytes += "WAVEfmt ";
  PutLittleEndian(bytes, 16, 4);
  PutLittleEndian(bytes, 1, 2);  // PCM
  PutLittleEndian(bytes, 1, 2);  // mono
  PutLittleEndian(bytes, kRate, 4);
  PutLittleEndian(bytes, kRate * 2, 4);
  PutLittleEndian(bytes, 2, 2);
  PutLittleEndian(bytes, 16, 2);
  bytes += "data";
  PutLittleEndian(bytes, dataSize, 4);
  for (std::int16_t sample : samples) PutLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: MakeSounds <wav directory>\n");
    return 2;
  }
  const std::string directory = argv[1];
  for (const auto& [name, samples] : {std::pair{"a", Samples(Chime(), kChimePeak)},
                                      std::pair{"a2", Samples(Buzz(), kBuzzPeak)}}) {
    if (!WriteWav(directory + "/" + name, samples)) {
      std::fprintf(stderr, "MakeSounds: cannot write %s/%s\n", directory.c_str(), name);
      return 1;
    }
  }
  return 0;
}
