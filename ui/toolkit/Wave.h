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

}  // namespace toolkit
