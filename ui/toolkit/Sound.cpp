#include "ui/toolkit/Sound.h"

#include <QApplication>
#include <QAudioSink>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTimer>

#include "ui/toolkit/ScriptedDesktop.h"
#include "ui/toolkit/Wave.h"

namespace toolkit {

namespace {

// What the sound server is asked to hold of a stream ahead of the speaker.
constexpr qint64 kBufferMicroseconds = 100000;
// How often a stream that has not taken the whole sound yet is given more, well within what it
// holds.
constexpr int kFeedMilliseconds = 20;

// A sound kept ready to play: its samples, and a stream of its own to the sound server, opened at
// the sound's first use and kept open, so that a play only writes the samples into it and the
// server holds the whole sound at once: a busy window can neither delay nor break it up. Qt 6.4's
// QSoundEffect, which closes and reopens its stream at every play, drops plays and plays others
// twice or late (tests/ui/toolkit/HeardSoundTest.cpp hears it); a fresh effect for every play
// starts some 60 ms late. A stream takes what it has room for: PulseAudio the whole sound at once,
// Windows' WASAPI only its buffer's worth, so that the rest is written as the stream makes room.
class ReadySound : public QObject {
 public:
  explicit ReadySound(Wave wave) : QObject(qApp), wave_(std::move(wave)) {
    sink_ = new QAudioSink(wave_.format, this);
    feed_.setInterval(kFeedMilliseconds);
    connect(&feed_, &QTimer::timeout, this, &ReadySound::Feed);
    Open();
  }

  void Play() {
    if (!stream_ || sink_->state() == QAudio::StoppedState) Open();
    if (!stream_) return;
    // The server starts a stream that has run dry only once it holds a whole buffer again.
    QByteArray samples = wave_.samples;
    if (const qsizetype missing = sink_->bufferSize() - samples.size(); missing > 0) {
      const char silence = wave_.format.sampleFormat() == QAudioFormat::UInt8 ? '\x80' : '\0';
      samples.append(missing - missing % wave_.format.bytesPerFrame(), silence);
    }
    unwritten_ = samples;
    Feed();
    sounding_.setRemainingTime(
        (wave_.format.durationForBytes(static_cast<qint32>(samples.size())) +
         wave_.format.durationForBytes(static_cast<qint32>(sink_->bufferSize()))) /
        1000);
  }

  // Closing the stream is the only way to take back what the server holds of it.
  void Cut() {
    if (sounding_.hasExpired()) return;
    feed_.stop();
    unwritten_.clear();
    sink_->stop();
    stream_ = nullptr;
    sounding_ = QDeadlineTimer();
  }

 private:
  // Null when there is no server to play on. The size is asked for every time, since the sink
  // otherwise asks for what the server granted last, which the server grants only in part.
  void Open() {
    sink_->setBufferSize(wave_.format.bytesForDuration(kBufferMicroseconds));
    stream_ = sink_->start();
  }

  void Feed() {
    const qint64 written = stream_->write(unwritten_);
    if (written > 0) unwritten_.remove(0, written);
    // A stream that fails takes nothing more.
    if (written < 0) unwritten_.clear();
    if (unwritten_.isEmpty()) {
      feed_.stop();
    } else if (!feed_.isActive()) {
      feed_.start();
    }
  }

  Wave wave_;
  QAudioSink* sink_;
  QIODevice* stream_ = nullptr;
  // What the stream has not taken yet of the sound playing.
  QByteArray unwritten_;
  QTimer feed_{this};
  // Until when the last sound written may still be heard.
  QDeadlineTimer sounding_;
};

// Each file's sound, read at its first use; null for a file that holds no sound that can be
// played.
QHash<QString, ReadySound*>& Sounds() {
  static QHash<QString, ReadySound*> sounds;
  return sounds;
}

ReadySound* SoundFor(const QString& path) {
  const auto found = Sounds().constFind(path);
  if (found != Sounds().constEnd()) return *found;
  QFile file(path);
  std::optional<Wave> wave;
  if (file.open(QIODevice::ReadOnly)) wave = ReadWave(file.readAll());
  ReadySound* sound = wave ? new ReadySound(std::move(*wave)) : nullptr;
  Sounds().insert(path, sound);
  return sound;
}

// The program's own beep, made at its first use.
ReadySound*& BeepSound() {
  static ReadySound* sound = nullptr;
  return sound;
}

// The program's sounds share one channel: a new one cuts whichever is playing.
void CutEverySound() {
  for (ReadySound* sound : std::as_const(Sounds())) {
    if (sound) sound->Cut();
  }
  if (BeepSound()) BeepSound()->Cut();
}

}  // namespace

void Beep() {
  if (ScriptedDesktop* script = ScriptedDesktop::Current()) {
    ++script->beeps_;
    return;
  }
  if (SystemBeepIsHeard()) {
    QApplication::beep();
    return;
  }
  CutEverySound();
  if (!BeepSound()) BeepSound() = new ReadySound(BeepWave());
  BeepSound()->Play();
}

void PrepareSound(const QString& path) {
  if (ScriptedDesktop::Current() || !QFileInfo::exists(path)) return;
  SoundFor(path);
}

void PlaySoundAsync(const QString& path) {
  if (ScriptedDesktop* script = ScriptedDesktop::Current()) {
    script->sounds_.append(path);
    return;
  }
  CutEverySound();
  if (!QFileInfo::exists(path)) return;
  if (ReadySound* sound = SoundFor(path)) sound->Play();
}

}  // namespace toolkit
