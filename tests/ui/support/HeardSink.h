#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <memory>
#include <vector>

// A PulseAudio server of the test's own with one null sink, the default one, whose monitor hears
// whatever the program plays: the tests listen to the program as a learner would, on any machine,
// headless and as root. Make it before the application: Qt connects at its first sound to the
// server that PULSE_SERVER names, and its streams must find that server there until they close.
//
// On Linux the sink starts the server and records its monitor itself. A Windows suite runs under
// Wine, which plays into the server that PULSE_SERVER names: cmake/HeardUnderWine.sh starts it
// and records the monitor into the file that PROVOKARO_HEARD names, which the sink reads.
class HeardSink {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kRate = 22050;

  // What the monitor heard: mono samples at kRate, and when it heard the first of them.
  struct Recording {
    std::vector<qint16> samples;
    Clock::time_point start;

    double Seconds(Clock::time_point time) const;
  };

  // Starts the server and points this process's PULSE_SERVER at it, or on Windows finds the
  // recording of the server that runs for it.
  HeardSink();
  ~HeardSink();
  HeardSink(const HeardSink&) = delete;
  HeardSink& operator=(const HeardSink&) = delete;

  // Empty while the server runs, otherwise why there is none.
  const QString& Failure() const { return failure_; }

  // Records from now until Stop, reading what is heard as the event loop runs.
  void Record();
  Recording Stop();

 private:
  // What the monitor heard, from a system's own source (posix/, windows/).
  struct Monitor;

  // Adds what the monitor heard up to `now`, whole samples at a time.
  void Heard(const QByteArray& bytes, Clock::time_point now);

  std::unique_ptr<Monitor> monitor_;
  QString failure_;
  QByteArray pending_;
  Recording recording_;
};

// Why the system's own speech engine cannot be listened to here, or empty: under Wine, whose
// speech API is mostly stubs, Qt's sapi engine waits for ever.
QString SpeechUnheard();

// Where `sound` begins in `heard`: where `heard` matches the opening of the sound closely in shape
// and loudness. A sound cut off and begun again begins twice.
struct Onset {
  std::size_t at;  // the sample
  // How closely what is heard from there matches the whole sound, up to 1: near 1 when the sound
  // is heard whole, unbroken and alone.
  double likeness;
};
std::vector<Onset> Onsets(const std::vector<qint16>& heard, const std::vector<qint16>& sound);

// The samples of a 16-bit mono PCM WAV file at kRate, or none.
std::vector<qint16> WavSamples(const QString& path);
