// オプション → 忘れかけた単語から出す, the review history the courses' answers go into, and what
// 学習の 記録 says of how much the learner keeps.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTest>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>

#include "core/folder/AnswerLog.h"
#include "core/history/History.h"
#include "core/history/HistoryFile.h"
#include "core/history/Reviews.h"
#include "drill/ReviewFirst.h"
#include "tests/ui/main_window/TestProgram.h"
#include "tests/ui/support/Screenshot.h"
#include "ui/history_viewer/FomRireki.h"
#include "ui/toolkit/Program.h"

using namespace core;
using namespace drill;

namespace {

using Clock = std::chrono::system_clock;

// Four entries for the tests that need only some dictionary; with no records given, each of them
// starts as a new word.
const std::vector<TestEntry> kFruit = {
    {"apple", "りんご"}, {"grape", "ぶどう"}, {"lemon", "レモン"}, {"peach", "もも"}};
const QString kChoices = QStringLiteral("ProVokaro2.ini");

// The choices file as Qt writes it, its lines ended as the system's text files end theirs.
QByteArray ChoicesFile(const QByteArray& lines) {
  // The expected text is written with bare \n; on Windows each becomes \r\n, since the comparison
  // is byte for byte.
  QByteArray file = lines;
  if (QSysInfo::productType() == QLatin1String("windows")) file.replace("\n", "\r\n");
  return file;
}

// Eight in the evening, `days` days from today, in local time.
Clock::time_point Evening(int days) {
  // mktime normalises the day of the month: with days = -30 on 10 June tm_mday becomes -20, which
  // it turns into 11 May. tm_isdst = -1 makes it work out daylight saving for the resulting date;
  // keeping today's flag could move the hour across a clock change.
  const std::time_t now = Clock::to_time_t(Clock::now());
  std::tm local = *std::localtime(&now);
  local.tm_mday += days;
  local.tm_hour = 20;
  local.tm_min = 0;
  local.tm_sec = 0;
  local.tm_isdst = -1;
  return Clock::from_time_t(std::mktime(&local));
}

// Builds one record of Reviews.tsv, the answer dated by whole evenings: Line(-6, 1, "peach",
// false) is a wrong answer in mode 1, without hints, at eight in the evening six days ago.
std::string Line(int days, int mode, const char* word, bool right, int hints = 0) {
  return ReviewLine({LogTime(Evening(days)), static_cast<std::int16_t>(mode), word, right,
                     static_cast<std::int16_t>(hints)});
}

// Opening with WriteOnly alone truncates, so the bytes replace whatever the file held, and without
// the Text flag the line ends stay as given.
void WriteFile(const QString& path, const std::string& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// trigger() flips the item, so it is called only when the state differs; a second call with the
// same value changes nothing and writes no choice.
void Choose(TestProgram& program, bool reviewFirst) {
  QAction* item = program.Ui().MnuReview;
  if (item->isChecked() != reviewFirst) item->trigger();
  QCOMPARE(item->isChecked(), reviewFirst);
}

// Answer() has to be read before Return, because it follows the current QNo. The eleven ticks then
// run the feedback to its end, so on return Question() gives the next question.
void TypeAnswer(TestProgram& program) {
  program.Ui().TxtA1->setText(program.Answer());
  QTest::keyClick(program.Ui().TxtA1, Qt::Key_Return);
  program.Tick(11);
}

// A month of study in the typed course 英→和, 150 answers each evening with 忘れかけた単語から出す,
// by a learner whose memory is FSRS-6 with its defaults: the entries of the dictionary, its
// Reviews.tsv and its History.tsv, as the program would have written them.
struct Month {
  // Entry i - 1 is word i of the tables; the states are filled in only after the last evening.
  std::vector<TestEntry> entries;
  std::string reviews = ReviewsHeader();
  std::string history;
};

// Plays thirty evenings, from 30 days ago to yesterday, through PickReviewFirst. The learner's
// true memory is kept apart from the RecallModel, which learns only the answers, as it would from
// a real learner.
Month StudiedMonth() {
  Month month;
  ModVokaro2 m;
  m.CreateTables(1000);
  m.WordCount = 1000;
  for (int i = 1; i <= m.WordCount; ++i) {
    m.Words(0, i) = "word" + std::to_string(i);
    month.entries.push_back({m.Words(0, i), "訳" + std::to_string(i)});
  }
  RecallModel model;
  DrillState d;
  d.Mode = 1;
  // A fixed seed, so that the same library draws the same answers in each run; only the dates move
  // with today.
  std::mt19937_64 draws(5);
  std::uniform_real_distribution<double> uniform(0, 1);
  // One slot more than there are words, so that QNo, which counts from 1, is the index. An empty
  // memory marks a word not asked yet, and only then is its date in `last` without meaning.
  std::vector<std::optional<Memory<double>>> memory(1001);
  std::vector<std::chrono::sys_days> last(1001);
  History history;
  for (int day = -30; day < 0; ++day) {
    const Clock::time_point evening = Evening(day);
    const std::chrono::sys_days today = LocalDay(evening);
    HistoryDay row{today};
    model.Fit(2);
    for (int i = 0; i < 150; ++i) {
      if (!PickReviewFirst(m, d, model, today)) qFatal("no question");
      // A new word has recall 0, and no draw from [0, 1) is below that, so its first answer is
      // wrong; later ones are right with the probability the memory gives for the days passed.
      const std::size_t q = static_cast<std::size_t>(d.QNo);
      const double recall =
          memory[q] ? Recall(kFsrs6Defaults, static_cast<int>((today - last[q]).count()),
                             memory[q]->stability)
                    : 0.0;
      const bool right = uniform(draws) < recall;
      // The gap is counted from the previous answer, so last[q] may be set only afterwards; set
      // before, each gap would be 0 days.
      memory[q] = memory[q] ? NextMemory(kFsrs6Defaults, *memory[q],
                                         static_cast<int>((today - last[q]).count()), right)
                            : FirstMemory(kFsrs6Defaults, right);
      last[q] = today;
      model.Answer(m.Words(0, d.QNo), 1, today, right);
      // The record moves as an answer moves it in the program, so the picks, the day's counts and
      // the final Kiroku.dat agree with the reviews.
      const Answer::Kind kind = right ? Answer::Kind::Promoted : Answer::Kind::SetRed;
      m.Kiroku(1, d.QNo) = ValueAfter(kind, m.Kiroku(1, d.QNo));
      // Six seconds apart, the 150 answers run from 20:00:00 to 20:14:54, in order of time and
      // within one day.
      month.reviews +=
          ReviewLine({LogTime(evening + std::chrono::seconds(6 * i)), 1, m.Words(0, d.QNo), right});
      ++row.courses[0].asked;
      if (right) ++row.courses[0].right;
    }
    // Counted after the evening's last answer, for the four modes, though only mode 1 is studied.
    // Words start at 1: index 0 of Kiroku holds the total, not a state.
    for (int mode = 1; mode <= 4; ++mode) {
      for (int i = 1; i <= m.WordCount; ++i) {
        ++row.courses[static_cast<std::size_t>(mode - 1)].states[m.Kiroku(mode, i)];
      }
    }
    history.push_back(row);
  }
  // states[0] belongs to mode 1; the other three keep their initial values, as those courses were
  // never answered.
  for (int i = 1; i <= m.WordCount; ++i) {
    month.entries[static_cast<std::size_t>(i - 1)].states[0] = m.Kiroku(1, i);
  }
  month.history = HistoryBytes(history);
  return month;
}

}  // namespace

// Each test builds its own TestProgram, so no file or choice passes from one to the next.
class ReviewFirstTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { toolkit::SetUpApplication(*qApp); }

  void theChoiceIsUncheckedAndKeptWithTheOthers();
  void theDueWordLikeliestForgottenComesFirst();
  void theCoursesAnswersGoIntoTheReviewHistory();
  void aBrokenReviewHistoryIsSetAsideAtTheStart();
  void theHistoryWindowTellsWhatTheLearnerKeeps();
};

// The first comparison shows that a choice never touched is not in the file, the second that
// changing one leaves the other as it was and that false is written out rather than removed.
void ReviewFirstTest::theChoiceIsUncheckedAndKeptWithTheOthers() {
  TestProgram program(kFruit);
  QVERIFY(!program.Ui().MnuReview->isChecked());
  Choose(program, true);
  QCOMPARE(program.Read(kChoices), ChoicesFile("[drill]\nreview_first=true\n"));
  program.Ui().MnuSpeak->trigger();
  program.Restart();
  QVERIFY(program.Ui().MnuReview->isChecked());
  Choose(program, false);
  QCOMPARE(program.Read(kChoices),
           ChoicesFile("[drill]\nreview_first=false\n\n[speech]\npronounce=true\n"));
  program.Restart();
  QVERIFY(!program.Ui().MnuReview->isChecked());
}

// Of the words due, the one longest unanswered for its memory; then the one less forgotten; and
// with none left due, the new words in the dictionary's order.
void ReviewFirstTest::theDueWordLikeliestForgottenComesFirst() {
  TestProgram program({{"apple", "りんご"},
                       {"grape", "ぶどう"},
                       {"lemon", "レモン"},
                       {"peach", "もも"},
                       {"melon", "メロン"}});
  // Asked in mode 1: peach, wrong six days ago, goes before lemon, wrong yesterday; grape, right
  // yesterday, is not due. The line for apple is of mode 2 and does not count here, so apple is
  // still new and comes before melon.
  WriteFile(program.Path("Reviews.tsv"),
            ReviewsHeader() + Line(-1, 1, "lemon", false) + Line(-1, 1, "grape", true) +
                Line(-6, 1, "peach", false) + Line(-6, 2, "apple", false));
  program.Restart();
  Choose(program, true);
  program.Ui().ComS[1]->click();
  QStringList asked{program.Question()};
  // Three answers after the question already on show make four questions in all.
  for (int i = 0; i < 3; ++i) {
    TypeAnswer(program);
    asked << program.Question();
  }
  QCOMPARE(asked, (QStringList{"peach", "lemon", "apple", "melon"}));
}

// Covers both ways a typed question ends: answered right after one hint, and given up through the
// two ComH2 buttons, which is logged as wrong with no hints. Each word is noted while its question
// is on show, as QNo moves on afterwards.
void ReviewFirstTest::theCoursesAnswersGoIntoTheReviewHistory() {
  TestProgram program(kFruit);
  program.Ui().ComS[1]->click();
  const std::string first = program.Question().toStdString();
  program.Ui().ComHint->click();
  TypeAnswer(program);
  const std::string second = program.Question().toStdString();
  program.Ui().ComH2[0]->click();
  program.Ui().ComH2[1]->click();
  // The answers reach Reviews.tsv at the end of the run, not one by one.
  QVERIFY(!program.Read("Reviews.tsv").contains(first.c_str()));
  program.Ui().MnuEnd->trigger();
  const QList<QByteArray> lines = program.Read("Reviews.tsv").split('\n');
  // The header, two answers and the empty piece after the last line end. The answers are compared
  // from the mode on, since their times come from the clock.
  QCOMPARE(lines.size(), 4);
  QCOMPARE(lines[0], QByteArray("time\tmode\tword\tright\thints"));
  QVERIFY(lines[1].endsWith(QByteArray::fromStdString("\t1\t" + first + "\t1\t1")));
  QVERIFY(lines[2].endsWith(QByteArray::fromStdString("\t1\t" + second + "\t0\t0")));
  QCOMPARE(lines[3], QByteArray());
}

void ReviewFirstTest::aBrokenReviewHistoryIsSetAsideAtTheStart() {
  TestProgram program(kFruit);
  WriteFile(program.Path("Reviews.tsv"), ReviewsHeader() + "garbage\n");
  program.desktop.AnswerNext(toolkit::kMsgOk);
  program.Restart();
  QTRY_COMPARE(program.desktop.Messages().size(), 1);
  QVERIFY(program.desktop.Messages()[0].text.startsWith(
      QStringLiteral("「Reviews.tsv」を読み込めません。\r2 行目：")));
  QVERIFY(!QFile::exists(program.Path("Reviews.tsv")));
  const QStringList aside = QDir(program.Path({})).entryList({"Reviews-broken-*.tsv"});
  QCOMPARE(aside.size(), 1);
}

// Looks at the window twice: on an empty history, where dashes stand for the percentages, and on
// the studied month.
void ReviewFirstTest::theHistoryWindowTellsWhatTheLearnerKeeps() {
  TestProgram program(kFruit);
  program.Ui().MnuRireki->trigger();
  FomRireki* viewer = program.Window().HistoryViewer();
  QVERIFY(viewer);
  auto* english = viewer->findChild<QLabel*>(QStringLiteral("LblCourseKept(1)"));
  auto* model = viewer->findChild<QLabel*>(QStringLiteral("LblModel"));
  QCOMPARE(english->text(), QStringLiteral("英→和入力　最近 7 日 —　30 日 —　今日の復習 0 語"));
  QVERIFY(model->text().endsWith(QStringLiteral("（いま 0 回）。")));
  viewer->close();

  const Month month = StudiedMonth();
  // The files must agree with one another: 1000 words in the settings as in the dictionary, and a
  // total of 4500, which is 30 evenings of 150 answers.
  WriteFile(program.Path("Kidou.dat"), Sjis(SettingsText(1000, "\"\"", 1, 1)).toStdString());
  WriteFile(program.Path("English.dat"), Sjis(DictionaryText(month.entries)).toStdString());
  WriteFile(program.Path("Kiroku.dat"), Sjis(RecordsText(4500, month.entries)).toStdString());
  WriteFile(program.Path("Reviews.tsv"), month.reviews);
  WriteFile(program.Path("History.tsv"), month.history);
  program.Restart();
  QTest::qWait(0);
  program.Ui().MnuRireki->trigger();
  // The restart destroyed the main window the earlier pointers came from, so the viewer and its
  // labels are looked up again.
  viewer = program.Window().HistoryViewer();
  english = viewer->findChild<QLabel*>(QStringLiteral("LblCourseKept(1)"));
  model = viewer->findChild<QLabel*>(QStringLiteral("LblModel"));
  // Only the form is checked, as the percentages depend on the simulated draws.
  QVERIFY2(english->text().contains(QRegularExpression(
               QStringLiteral("^英→和入力　最近 7 日 [0-9]+%（[0-9]+ 問）　30 日 [0-9]+%"))),
           qPrintable(english->text()));
  QVERIFY2(model->text().startsWith(QStringLiteral("忘れ具合の予測の外れ具合")),
           qPrintable(model->text()));
  QVERIFY(QTest::qWaitForWindowExposed(viewer));
  SaveScreenshot(viewer, QStringLiteral("history_viewer_retention"));
}

QTEST_MAIN(ReviewFirstTest)
#include "ReviewFirstTest.moc"
