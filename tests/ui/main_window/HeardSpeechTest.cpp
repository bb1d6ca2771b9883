// The English word of a question as the learner hears it: the window without a script, flite
// speaking into a sound server of the test's own, recorded from there.

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/tables/ModVokaro2.h"
#include "drill/Generator.h"
#include "tests/support/ProgramDir.h"
#include "tests/support/TestFiles.h"
#include "tests/ui/main_window/WindowControls.h"
#include "tests/ui/support/HeardSink.h"
#include "ui/main_window/FomVokaro2.h"
#include "ui/toolkit/Program.h"

namespace {

using Clock = HeardSink::Clock;

// Louder than this over 20 ms, about -40 dB below full scale, is heard; the null sink is silent.
constexpr double kHeard = 300;
constexpr double kBlockSeconds = 0.02;

// How long after `from` the first 20 ms louder than kHeard begin, before `to`.
std::optional<double> FirstHeard(const HeardSink::Recording& heard, Clock::time_point from,
                                 Clock::time_point to) {
  const auto sample = [&](Clock::time_point time) {
    const double seconds = std::max(0.0, heard.Seconds(time));
    return std::min(heard.samples.size(), static_cast<std::size_t>(seconds * HeardSink::kRate));
  };
  const std::size_t block = static_cast<std::size_t>(kBlockSeconds * HeardSink::kRate);
  for (std::size_t at = sample(from); at + block <= sample(to); at += block) {
    double energy = 0;
    for (std::size_t i = at; i < at + block; ++i) {
      energy += double(heard.samples[i]) * heard.samples[i];
    }
    if (std::sqrt(energy / double(block)) > kHeard) {
      return double(at) / HeardSink::kRate - heard.Seconds(from);
    }
  }
  return std::nullopt;
}

}  // namespace

class HeardSpeechTest : public QObject {
  Q_OBJECT

 public:
  explicit HeardSpeechTest(HeardSink& sink) : sink_(sink) {}

 private slots:
  void initTestCase() {
    toolkit::SetUpApplication(*qApp);
    if (!sink_.Failure().isEmpty()) QSKIP(qPrintable(sink_.Failure()));
    if (!SpeechUnheard().isEmpty()) QSKIP(qPrintable(SpeechUnheard()));
  }

  void questionIsHeardWithinASecond_data() {
    QTest::addColumn<bool>("pronounce");
    QTest::addRow("chosen") << true;
    QTest::addRow("not chosen") << false;
  }
  // English to Japanese: the question's word within a second of the question, only when chosen.
  void questionIsHeardWithinASecond() {
    QFETCH(bool, pronounce);
    ProgramDir dir;
    dir.WriteSjis("Kidou.dat", SettingsText(100, "\"\"", 1, 1));
    dir.WriteSjis("English.dat", DictionaryText({{"apple", "りんご"}, {"grape", "ぶどう"}}));
    if (pronounce) dir.Write("ProVokaro2.ini", "[speech]\npronounce=true\n");
    ModVokaro2 m;
    QCOMPARE(dir.StartUp(m).outcome, StartOutcome::Run);
    FomVokaro2 window(m, dir.Path(), dir.Path(),
                      Generator(20240601u, [] { return std::uint64_t{0}; }));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    sink_.Record();
    QTest::qWait(200);

    const Clock::time_point asked = Clock::now();
    FindControls(window).ComS[1]->click();
    QTest::qWait(1500);
    const HeardSink::Recording heard = sink_.Stop();

    QCOMPARE(FirstHeard(heard, heard.start, asked), std::nullopt);
    const std::optional<double> spoken =
        FirstHeard(heard, asked, asked + std::chrono::seconds(pronounce ? 1 : 2));
    if (spoken) qInfo("heard %.0f ms after the question", *spoken * 1000);
    QCOMPARE(spoken.has_value(), pronounce);
  }

 private:
  HeardSink& sink_;
};

int main(int argc, char** argv) {
  // The server outlives the application, whose sounds keep their streams on it to the end.
  HeardSink sink;
  QApplication app(argc, argv);
  HeardSpeechTest test(sink);
  return QTest::qExec(&test, argc, argv);
}

#include "HeardSpeechTest.moc"
