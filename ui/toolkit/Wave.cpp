/*
 * Turns the bytes of a WAV file into samples with their audio format, and calculates a short tone
 * of its own. The reader walks the file's chunks in order and needs the format chunk first, since
 * the size of a frame, by which the samples are cut, comes from it. A sample chunk met before the
 * format is passed over like an unknown one. Nothing is kept between calls.
 */
#include "ui/toolkit/Wave.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace toolkit {

namespace {

constexpr quint16 kPcm = 1;
constexpr quint16 kFloat = 3;
// WAVE_FORMAT_EXTENSIBLE: the format's code is then the first two bytes of its sub-format.
constexpr quint16 kExtensible = 0xfffe;
constexpr qsizetype kExtensibleCode = 24;

constexpr int kBeepRate = 22050;
constexpr double kBeepSeconds = 0.12;
constexpr double kBeepHertz = 880;
constexpr double kBeepPeak = 0.3;
constexpr double kBeepEdgeSeconds = 0.005;

quint16 Word(const char* at) { return qFromLittleEndian<quint16>(at); }
quint32 Long(const char* at) { return qFromLittleEndian<quint32>(at); }

std::optional<QAudioFormat::SampleFormat> SampleFormat(quint16 code, quint16 bits) {
  if (code == kPcm && bits == 8) return QAudioFormat::UInt8;
  if (code == kPcm && bits == 16) return QAudioFormat::Int16;
  if (code == kPcm && bits == 32) return QAudioFormat::Int32;
  if (code == kFloat && bits == 32) return QAudioFormat::Float;
  return std::nullopt;
}

}  // namespace

std::optional<Wave> ReadWave(const QByteArray& file) {
  if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE") return std::nullopt;
  std::optional<QAudioFormat> format;
  // Chunks follow one another, each padded to an even length. A writer that could not know the
  // length of its samples gives a longer one; the samples run to the end of the file then.
  for (qsizetype at = 12; at + 8 <= file.size();) {
    const QByteArray id = file.mid(at, 4);
    const qsizetype body = at + 8;
    // Cut to what is left of the file, so that a stated length of 0xffffffff still reads within
    // it.
    const qsizetype length =
        std::min<qsizetype>(Long(file.constData() + at + 4), file.size() - body);
    const char* data = file.constData() + body;
    if (id == "fmt " && length >= 16) {
      quint16 code = Word(data);
      if (code == kExtensible && length >= kExtensibleCode + 2) code = Word(data + kExtensibleCode);
      const auto sampleFormat = SampleFormat(code, Word(data + 14));
      const quint16 channels = Word(data + 2);
      const quint32 rate = Long(data + 4);
      // The upper limit also keeps the rate within an int for the cast below.
      if (!sampleFormat || channels == 0 || rate == 0 || rate > 384000) return std::nullopt;
      format.emplace();
      format->setSampleFormat(*sampleFormat);
      format->setChannelCount(channels);
      format->setSampleRate(static_cast<int>(rate));
    } else if (id == "data" && format) {
      // A trailing part of a frame is dropped: 10 bytes of 16-bit stereo, 4 to a frame, give 2
      // frames, so 8 bytes.
      const qsizetype frames = length / format->bytesPerFrame();
      if (frames == 0) return std::nullopt;
      return Wave{*format, file.mid(body, frames * format->bytesPerFrame())};
    }
    // The stated length leaves out the padding byte: a body of 5 bytes moves on by 6.
    at = body + length + (length & 1);
  }
  return std::nullopt;
}

Wave BeepWave() {
  QAudioFormat format;
  format.setSampleFormat(QAudioFormat::Int16);
  format.setChannelCount(1);
  format.setSampleRate(kBeepRate);
  const int length = static_cast<int>(kBeepRate * kBeepSeconds);
  QByteArray samples(length * 2, Qt::Uninitialized);
  for (int i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kBeepRate;
    // The smallest wins: 0 at the start, 0.5 at 2.5 ms, 1 from 5 ms until 5 ms before the end.
    const double edges =
        std::min({1.0, t / kBeepEdgeSeconds, (kBeepSeconds - t) / kBeepEdgeSeconds});
    const double value = kBeepPeak * edges * std::sin(2 * std::numbers::pi * kBeepHertz * t);
    qToLittleEndian(static_cast<qint16>(std::lround(value * 32767)), samples.data() + 2 * i);
  }
  return {format, samples};
}

}  // namespace toolkit
