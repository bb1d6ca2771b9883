// The English word of a question as the learner hears it: the window without a script, flite
// speaking into a sound server of the test's own, recorded from there.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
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

using namespace core;
using namespace drill;

namespace {

using Clock = HeardSink::Clock;

// Louder than this over 20 ms, about -40 dB below full scale, is heard; the null sink is silent.
constexpr double kHeard = 300;
constexpr double kBlockSeconds = 0.02;
// Silence within a word, between its syllables, is shorter than this.
constexpr double kPauseSeconds = 0.2;
constexpr int kQuestions = 20;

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

// How many times sound begins between `from` and `to`: runs louder than kHeard, apart by a
// silence of more than kPauseSeconds.
int Bursts(const HeardSink::Recording& heard, Clock::time_point from, Clock::time_point to) {
  const auto sample = [&](Clock::time_point time) {
    const double seconds = std::max(0.0, heard.Seconds(time));
    return std::min(heard.samples.size(), static_cast<std::size_t>(seconds * HeardSink::kRate));
  };
  const std::size_t block = static_cast<std::size_t>(kBlockSeconds * HeardSink::kRate);
  int bursts = 0;
  double quiet = kPauseSeconds;
  for (std::size_t at = sample(from); at + block <= sample(to); at += block) {
    double energy = 0;
    for (std::size_t i = at; i < at + block; ++i) {
      energy += double(heard.samples[i]) * heard.samples[i];
    }
    if (std::sqrt(energy / double(block)) > kHeard) {
      if (quiet >= kPauseSeconds) ++bursts;
      quiet = 0;
    } else {
      quiet += kBlockSeconds;
    }
  }
  return bursts;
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

  // Twenty questions in a row of 英　→　和　入力, each answered right 0.8 s after it is asked,
  // the next following at the course's pace: each question's word is heard, and once.
  void everyQuestionIsHeardOnce() {
    const std::vector<TestEntry> words = {
        {"garlic", "にんにく"}, {"secure", "安全な"}, {"hour", "時間"},   {"apple", "りんご"},
        {"grape", "ぶどう"},    {"bridge", "橋"},     {"cloud", "雲"},    {"doctor", "医者"},
        {"river", "川"},        {"window", "窓"},     {"market", "市場"}, {"yellow", "黄色"},
        {"summer", "夏"},       {"teacher", "先生"},  {"island", "島"},   {"mountain", "山"},
        {"kitchen", "台所"},    {"letter", "手紙"},   {"morning", "朝"},  {"station", "駅"}};
    ProgramDir dir;
    dir.WriteSjis("Kidou.dat", SettingsText(100, "\"\"", 1, 1));
    dir.WriteSjis("English.dat", DictionaryText(words));
    dir.Write("ProVokaro2.ini", "[speech]\npronounce=true\n");
    ModVokaro2 m;
    QCOMPARE(dir.StartUp(m).outcome, StartOutcome::Run);
    FomVokaro2 window(m, dir.Path(), dir.Path(),
                      Generator(20240601u, [] { return std::uint64_t{0}; }));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const WindowControls ui = FindControls(window);
    QTRY_VERIFY(ui.MnuSpeak->isChecked());
    sink_.Record();
    QTest::qWait(200);

    std::vector<Clock::time_point> asked = {Clock::now()};
    QStringList questions;
    ui.ComS[1]->click();
    for (int question = 0; question < kQuestions; ++question) {
      questions << ui.LblQ1->text();
      QTest::qWait(800);
      ui.TxtA1->setText(QString::fromStdString(m.Words(1, window.CurrentDrill().QNo)));
      ui.ComH1->click();
      QTRY_COMPARE(int(m.Kiroku(1, 0)), question + 1);
      QTRY_VERIFY(ui.LblQ1->text() != questions.back() || question + 1 == kQuestions);
      asked.push_back(Clock::now());
    }
    const HeardSink::Recording heard = sink_.Stop();

    QStringList notOnce;
    for (int question = 0; question < kQuestions; ++question) {
      const int times = Bursts(heard, asked[question], asked[question + 1]);
      if (times != 1) notOnce << QStringLiteral("%1 (%2)").arg(questions[question]).arg(times);
    }
    QCOMPARE(notOnce, QStringList());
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
