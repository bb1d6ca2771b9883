#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <optional>

namespace toolkit {

// The samples of a WAV file as an audio stream takes them.
struct Wave {
  QAudioFormat format;
  QByteArray samples;
};

// The wave in the bytes of a RIFF WAVE file of uncompressed samples: 8, 16 or 32-bit integers or
// 32-bit floats, any rate, any number of channels, the extensible header's too. None for
// anything else, or a file without samples.
std::optional<Wave> ReadWave(const QByteArray& file);

// The program's own beep, for where the system's is not heard: 0.12 s of a clear 880 Hz tone,
// 16-bit mono at 22050 Hz as the feedback sounds are, below their loudness, rising and falling
// in a few milliseconds so that it never clicks.
Wave BeepWave();

}  // namespace toolkit
