// The feedback sounds as the learner hears them, and the beep of the self-graded verdicts: played
// through the toolkit at the courses' pace, into a sound server of the test's own, and recorded
// from there.

#include <QApplication>
#include <QAudioSink>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>
#include <limits>
#include <map>

#include "tests/ui/support/HeardSink.h"
#include "ui/toolkit/Program.h"
#include "ui/toolkit/Sound.h"
#include "ui/toolkit/Wave.h"

namespace {

using Clock = HeardSink::Clock;
using Milliseconds = std::chrono::milliseconds;

// A sound is heard at once when it begins within this time of its call; the monitor may hear it a
// little before its time.
constexpr Milliseconds kLate(150);
constexpr Milliseconds kEarly(50);
// Heard whole: a play heard under a sound not cut, or cut short itself, matches far worse.
constexpr double kWhole = 0.8;

// One play of a sound: which, and how long after the play before it.
struct Play {
  QString sound;
  int afterMilliseconds;
};
using Plays = QList<Play>;

// A sound shorter than an audio stream's buffer, which a sink takes whole at its first write:
// the first 50 ms of the right-answer sound, written where the test runs.
const QString kShort = QStringLiteral("short");
QString& ShortSoundPath() {
  static QString path;
  return path;
}

QString SoundFile(const QString& name) {
  return name == kShort ? ShortSoundPath() : QStringLiteral(SOUND_DIR "/") + name;
}

// The canonical WAV file's first `milliseconds` of sound, its sizes told anew.
QByteArray Cut(QByteArray wav, int milliseconds) {
  constexpr qsizetype kHeader = 44;
  const auto bytes = static_cast<quint32>(HeardSink::kRate * milliseconds / 1000 * 2);
  wav.truncate(kHeader + bytes);
  qToLittleEndian<quint32>(static_cast<quint32>(wav.size() - 8), wav.data() + 4);
  qToLittleEndian<quint32>(bytes, wav.data() + 40);
  return wav;
}

// Among the plays, the toolkit's beep, which the self-graded course's verdicts make.
const QString kBeep = QStringLiteral("beep");

std::vector<qint16> BeepSamples() {
  const QByteArray bytes = toolkit::BeepWave().samples;
  std::vector<qint16> samples(static_cast<std::size_t>(bytes.size() / 2));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = qFromLittleEndian<qint16>(bytes.constData() + 2 * i);
  }
  return samples;
}

struct Called {
  QString sound;
  Clock::time_point time;
};

// Plays each sound of `plays` at its time through a timer, as the course's ticks would, after the
// course has prepared both sounds and the learner has read the first question.
QList<Called> PlayAtPace(const Plays& plays) {
  toolkit::PrepareSound(SoundFile(QStringLiteral("a")));
  toolkit::PrepareSound(SoundFile(QStringLiteral("a2")));
  toolkit::PrepareSound(SoundFile(kShort));
  QList<Called> called;
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    const Play& play = plays[called.size()];
    called.append({play.sound, Clock::now()});
    if (play.sound == kBeep) {
      toolkit::Beep();
    } else {
      toolkit::PlaySoundAsync(SoundFile(play.sound));
    }
    if (called.size() < plays.size()) timer.start(plays[called.size()].afterMilliseconds);
  });
  timer.start(plays.first().afterMilliseconds);
  // The last sound heard to its end.
  if (QTest::qWaitFor([&] { return called.size() == plays.size(); }, 120000)) QTest::qWait(1000);
  return called;
}

}  // namespace

Q_DECLARE_METATYPE(Plays)

class HeardSoundTest : public QObject {
  Q_OBJECT

 public:
  explicit HeardSoundTest(HeardSink& sink) : sink_(sink) {}

 private slots:
  void initTestCase() {
    toolkit::SetUpApplication(*qApp);
    if (!sink_.Failure().isEmpty()) QSKIP(qPrintable(sink_.Failure()));
    QVERIFY(folder_.isValid());
    QFile whole(SoundFile(QStringLiteral("a")));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    ShortSoundPath() = folder_.filePath(kShort);
    QFile cut(ShortSoundPath());
    QVERIFY(cut.open(QIODevice::WriteOnly));
    QVERIFY(cut.write(Cut(whole.readAll(), 50)) > 0);
  }

  // The first answer's sound waits for no server: preparing opens a stream for each sound.
  void preparedSoundsAreOpenBeforeTheyPlay() {
    toolkit::PrepareSound(SoundFile(QStringLiteral("a")));
    toolkit::PrepareSound(SoundFile(QStringLiteral("a2")));
    const QList<QAudioSink*> sinks = qApp->findChildren<QAudioSink*>();
    QCOMPARE(sinks.size(), 2);
    for (const QAudioSink* sink : sinks) QCOMPARE(sink->state(), QAudio::IdleState);
  }

  // Every play is heard once, at once, and whole unless the next play comes first.
  void everyPlayIsHeardOnceAtOnce_data() {
    QTest::addColumn<Plays>("plays");
    Plays rightAnswers;
    for (int i = 0; i < 10; ++i) rightAnswers.append({QStringLiteral("a"), i == 0 ? 1000 : 1800});
    QTest::addRow("right answers 1.8 s apart") << rightAnswers;
    Plays corrected;
    for (int i = 0; i < 4; ++i) {
      corrected.append({QStringLiteral("a2"), i == 0 ? 1000 : 1800});
      corrected.append({QStringLiteral("a"), 200});
    }
    QTest::addRow("wrong answers corrected at once") << corrected;
    Plays verdicts;
    for (int i = 0; i < 6; ++i) verdicts.append({kBeep, i == 0 ? 1000 : 1200});
    QTest::addRow("self-graded verdicts 1.2 s apart") << verdicts;
    Plays shortSounds;
    for (int i = 0; i < 6; ++i) shortSounds.append({kShort, 1000});
    QTest::addRow("a sound shorter than the stream's buffer") << shortSounds;
  }
  void everyPlayIsHeardOnceAtOnce() {
    QFETCH(Plays, plays);
    if (plays.first().sound == kBeep && toolkit::SystemBeepIsHeard()) {
      QSKIP(
          "the system's own beep is heard here, a sound of the system's that this test knows not");
    }
    const std::map<QString, std::vector<qint16>> sounds = {
        {QStringLiteral("a"), WavSamples(SoundFile(QStringLiteral("a")))},
        {QStringLiteral("a2"), WavSamples(SoundFile(QStringLiteral("a2")))},
        {kBeep, BeepSamples()},
        {kShort, WavSamples(SoundFile(kShort))}};
    for (const auto& [name, samples] : sounds) QVERIFY2(!samples.empty(), qPrintable(name));

    sink_.Record();
    const QList<Called> called = PlayAtPace(plays);
    const HeardSink::Recording heard = sink_.Stop();
    QCOMPARE(called.size(), plays.size());

    std::map<QString, std::vector<Onset>> onsets;
    for (const auto& [name, samples] : sounds) onsets[name] = Onsets(heard.samples, samples);
    QStringList report;
    int faults = 0;
    for (qsizetype i = 0; i < called.size(); ++i) {
      const Called& call = called[i];
      const std::vector<qint16>& sound = sounds.at(call.sound);
      const double from = heard.Seconds(call.time - kEarly);
      // Up to the next play of the same sound.
      double to = std::numeric_limits<double>::infinity();
      for (qsizetype j = i + 1; j < called.size(); ++j) {
        if (called[j].sound == call.sound) {
          to = heard.Seconds(called[j].time - kEarly);
          break;
        }
      }
      const bool cut =
          i + 1 < called.size() && heard.Seconds(called[i + 1].time) - heard.Seconds(call.time) <
                                       double(sound.size()) / HeardSink::kRate + 0.2;
      QStringList times;
      bool late = false;
      bool broken = false;
      for (const Onset& onset : onsets[call.sound]) {
        const double seconds = double(onset.at) / HeardSink::kRate;
        if (seconds < from || seconds >= to) continue;
        const double delay = seconds - heard.Seconds(call.time);
        late = late || delay > std::chrono::duration<double>(kLate).count();
        broken = broken || (!cut && onset.likeness < kWhole);
        times.append(
            QStringLiteral("%1 ms (%2)").arg(qRound(delay * 1000)).arg(onset.likeness, 0, 'f', 2));
      }
      if (times.size() != 1 || late || broken) ++faults;
      report.append(QStringLiteral("%1 at %2 s: %3")
                        .arg(call.sound)
                        .arg(heard.Seconds(call.time), 0, 'f', 2)
                        .arg(times.isEmpty() ? QStringLiteral("not heard") : times.join(", ")));
    }
    qInfo().noquote() << QStringLiteral("%1 of %2 plays heard once at once:\n  ")
                             .arg(called.size() - faults)
                             .arg(called.size())
                      << report.join(QStringLiteral("\n  "));
    QCOMPARE(faults, 0);
  }

 private:
  HeardSink& sink_;
  QTemporaryDir folder_;
};

int main(int argc, char** argv) {
  // The server outlives the application, whose sounds keep their streams on it to the end.
  HeardSink sink;
  QApplication app(argc, argv);
  HeardSoundTest test(sink);
  return QTest::qExec(&test, argc, argv);
}

#include "HeardSoundTest.moc"
