// The learning history as the courses and the save points bring it up to date, and its window
// opened from the menu.

#include <QAction>
#include <QBarSet>
#include <QChartView>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTest>
#include <filesystem>
#include <variant>

#include "core/books/Books.h"
#include "core/history/HistoryFile.h"
#include "core/text/Utf8Path.h"
#include "core/wordlist/WordListFile.h"
#include "drill/States.h"
#include "tests/support/ProgramDir.h"
#include "tests/ui/main_window/TestProgram.h"
#include "ui/dictionary_editor/FomDoc.h"
#include "ui/toolkit/Program.h"

using namespace core;
using namespace drill;

namespace {

const std::vector<TestEntry> kFruit = {
    {"apple", "りんご"}, {"grape", "ぶどう"}, {"lemon", "レモン"}, {"peach", "もも"}};

History HistoryOf(const TestProgram& program) {
  auto read = ReadHistory(program.Path(QString()).toStdString());
  if (!std::holds_alternative<History>(read)) qFatal("History.tsv cannot be read");
  return std::get<History>(read);
}

// The states of `mode` as the tables hold them, counted apart from the program.
std::array<std::int64_t, 4> StatesOf(const TestProgram& program, int mode) {
  std::array<std::int64_t, 4> states{};
  for (int i = 1; i <= program.m.WordCount; ++i) ++states[program.m.Kiroku(mode, i)];
  return states;
}

// Types the answer of the question shown and lets the feedback run out.
void TypeAnswer(TestProgram& program, const QString& text) {
  program.Ui().TxtA1->setText(text);
  QTest::keyClick(program.Ui().TxtA1, Qt::Key_Return);
  program.Tick(11);
}

void Pass(TestProgram& program) {
  program.Ui().ComH2[0]->click();
  program.Ui().ComH2[1]->click();
}

// Answers `right` questions of the self-graded course right, then `wrong` wrong.
void Judge(TestProgram& program, int right, int wrong) {
  for (int i = 0; i < right + wrong; ++i) {
    program.Ui().ComA->click();
    program.Ui().ComB[i < right ? 0 : 1]->click();
  }
}

// Saves at one of the save points that the history follows: "end", "reset", "editor" (closing the
// dictionary editor) or "reinitialise" (辞書の初期値化 in the editor, then closing it).
void Save(TestProgram& program, const QString& savePoint) {
  if (savePoint == "end") {
    program.Ui().MnuEnd->trigger();
    QCOMPARE(program.desktop.Ends(), 1);
  } else if (savePoint == "reset") {
    program.desktop.AnswerNext(toolkit::kMsgOk);
    program.Ui().MnuReSet->trigger();
  } else {
    std::filesystem::copy_file(Utf8Path(program.Path("English.dat").toStdString()),
                               Utf8Path(program.Path("English.bac").toStdString()));
    program.Ui().MnuDoc->trigger();
    FomDoc* editor = program.Window().DictionaryEditor();
    if (savePoint == "reinitialise") {
      program.desktop.AnswerNext(toolkit::kMsgOk);
      editor->Ui().ComDocA[3]->click();
    }
    editor->close();
  }
}

void AddSavePoints() {
  QTest::addColumn<QString>("savePoint");
  QTest::addColumn<bool>("reset");
  QTest::addColumn<bool>("reinitialised");
  QTest::addRow("終了") << "end" << false << false;
  QTest::addRow("記録リセット") << "reset" << true << false;
  QTest::addRow("辞書編集を閉じる") << "editor" << false << false;
  QTest::addRow("辞書の初期値化") << "reinitialise" << false << true;
}

}  // namespace

class HistoryTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { toolkit::SetUpApplication(*qApp); }

  void answersInEachCourseMakeTheDaysRow();
  void everySavePointBringsTheRowUpToDate_data();
  void everySavePointBringsTheRowUpToDate();
  void aBrokenHistoryIsSetAsideAndTheStartGoesOn();
  void aHistoryThatCannotBeWrittenLetsTheRecordsBeSaved();
  void theOpenWindowIsRedrawnAtEverySave_data() { AddSavePoints(); }
  void theOpenWindowIsRedrawnAtEverySave();
  void theOpenWindowFollowsTheBookOpened();
};

void HistoryTest::answersInEachCourseMakeTheDaysRow() {
  TestProgram program(kFruit);
  const WindowControls& ui = program.Ui();

  // The typed course: two right answers, a wrong one (not yet a question asked, the learner
  // may try again), then that question passed, and a right answer after a hint (asked, not right).
  ui.ComS[1]->click();
  TypeAnswer(program, program.Answer());
  TypeAnswer(program, program.Answer());
  TypeAnswer(program, QStringLiteral("違う"));
  Pass(program);
  ui.ComHint->click();
  TypeAnswer(program, program.Answer());
  ui.ComR->click();
  // The self-graded course, the other way round.
  ui.ComS[4]->click();
  Judge(program, 1, 2);
  ui.ComR->click();

  const auto mode1 = StatesOf(program, 1);
  const auto mode4 = StatesOf(program, 4);
  program.Restart();
  const History history = HistoryOf(program);
  QCOMPARE(history.size(), std::size_t{1});
  QCOMPARE(history[0].day, LocalDay(std::chrono::system_clock::now()));
  QCOMPARE(history[0].courses[0], (CourseDay{4, 2, mode1}));
  QCOMPARE(history[0].courses[1], (CourseDay{0, 0, {4, 0, 0, 0}}));
  QCOMPARE(history[0].courses[2], (CourseDay{0, 0, {4, 0, 0, 0}}));
  QCOMPARE(history[0].courses[3], (CourseDay{3, 1, mode4}));
  QVERIFY(!history[0].reset && !history[0].reinitialised);
  QCOMPARE(program.desktop.Messages().size(), 0);
}

void HistoryTest::everySavePointBringsTheRowUpToDate_data() { AddSavePoints(); }

void HistoryTest::everySavePointBringsTheRowUpToDate() {
  QFETCH(QString, savePoint);
  QFETCH(bool, reset);
  QFETCH(bool, reinitialised);

  TestProgram program(kFruit);
  program.Ui().ComS[3]->click();
  Judge(program, 2, 1);
  program.Ui().ComR->click();
  Save(program, savePoint);
  const History history = HistoryOf(program);
  QCOMPARE(history.size(), std::size_t{1});
  QCOMPARE(history[0].courses[2].asked, 3);
  QCOMPARE(history[0].courses[2].right, 2);
  QCOMPARE(history[0].courses[2].states, StatesOf(program, 3));
  QCOMPARE(history[0].reset, reset);
  QCOMPARE(history[0].reinitialised, reinitialised);
  QCOMPARE(history[0].day, LocalDay(program.m.Now()));
}

void HistoryTest::aBrokenHistoryIsSetAsideAndTheStartGoesOn() {
  ProgramDir dir;
  dir.WriteSjis("Kidou.dat", SettingsText(100));
  dir.WriteSjis("English.dat", DictionaryText(kFruit));
  dir.Write("History.tsv", "date\tasked\n2026-12-20\t3\n");
  toolkit::ScriptedDesktop desktop;
  desktop.AnswerNext(toolkit::kMsgOk);
  ModVokaro2 m;
  QCOMPARE(dir.StartUp(m).outcome, StartOutcome::Run);
  m.Now = [] { return std::chrono::system_clock::from_time_t(0); };
  FomVokaro2 window(m, m.AppDir, m.AppDir);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  QCOMPARE(desktop.Messages().size(), 1);
  const QString setAside = QStringLiteral("History-broken-%1.tsv")
                               .arg(QDateTime::fromSecsSinceEpoch(0).toString("yyyyMMdd-HHmmss"));
  QVERIFY2(desktop.Messages()[0].text.contains(setAside), qPrintable(desktop.Messages()[0].text));
  QCOMPARE(QByteArray::fromStdString(dir.Read(setAside.toStdString())),
           QByteArray("date\tasked\n2026-12-20\t3\n"));
  QVERIFY(!dir.Exists("History.tsv"));
  const WindowControls ui = FindControls(window);
  QVERIFY(ui.PicFrKose->isVisible());

  // The drill goes on, and the next save starts a new history without a word more.
  ui.ComS[3]->click();
  ui.ComA->click();
  ui.ComB[0]->click();
  window.close();
  QCOMPARE(desktop.Messages().size(), 1);
  const auto read = ReadHistory(dir.Path());
  QCOMPARE(std::get<History>(read).at(0).courses[2].right, 1);
}

void HistoryTest::aHistoryThatCannotBeWrittenLetsTheRecordsBeSaved() {
  TestProgram program(kFruit);
  std::filesystem::create_directory(Utf8Path(program.Path("History.tsv").toStdString()));
  program.Ui().ComS[3]->click();
  Judge(program, 0, 2);
  program.desktop.AnswerNext(toolkit::kMsgOk);
  program.Ui().MnuEnd->trigger();

  QCOMPARE(program.desktop.Messages().size(), 1);
  QCOMPARE(
      program.desktop.Messages()[0].text,
      QStringLiteral("学習の記録「History.tsv」を更新できませんでした。\r"
                     "通常のファイルではないか、大きすぎます。\r"
                     "単語の記録は保存されています。学習の記録は次に保存するときに更新します。"));
  QVERIFY(program.Read("Kiroku.dat").startsWith("0,2,"));
}

void HistoryTest::theOpenWindowIsRedrawnAtEverySave() {
  QFETCH(QString, savePoint);
  TestProgram program(kFruit);
  program.Ui().MnuRireki->trigger();
  FomRireki* viewer = program.Window().HistoryViewer();
  QVERIFY(viewer);
  QVERIFY(QTest::qWaitForWindowExposed(viewer));
  QCOMPARE(viewer->windowTitle(), QStringLiteral("学習の記録"));
  QVERIFY(viewer->findChild<QLabel*>("LblEmpty")->isVisible());

  program.Window().activateWindow();
  program.Ui().ComS[3]->click();
  Judge(program, 2, 1);
  program.Ui().ComR->click();
  Save(program, savePoint);

  // The editor is gone, and the window redrawn, once the events after its close are handled.
  QTRY_VERIFY(!viewer->findChild<QLabel*>("LblEmpty")->isVisible());
  auto* bars = static_cast<QStackedBarSeries*>(
      viewer->findChild<QChartView*>("ChartQuestions")->chart()->series().at(0));
  QCOMPARE(bars->barSets().at(0)->at(29), 2.0);
  QCOMPARE(bars->barSets().at(1)->at(29), 1.0);
  QCOMPARE(viewer->findChild<QLabel*>("LblDays")->text(), QStringLiteral("学習した日数　1 日"));
}

// Each book keeps a history of its own: the window shows the one of the book that is open.
void HistoryTest::theOpenWindowFollowsTheBookOpened() {
  TestProgram program(kFruit);
  const std::string main = program.Path({}).toStdString();
  QCOMPARE(MakeBook(main, "teacher", ParseListFile("cat,猫\n")), std::nullopt);
  program.Ui().MnuRireki->trigger();
  FomRireki* viewer = program.Window().HistoryViewer();
  QVERIFY(QTest::qWaitForWindowExposed(viewer));
  auto* empty = viewer->findChild<QLabel*>("LblEmpty");

  program.Ui().ComS[3]->click();
  Judge(program, 2, 1);
  emit program.Ui().MnuBook->aboutToShow();
  const QList<QAction*> books = program.Ui().MnuBook->actions();
  QCOMPARE(books.size(), 2);
  books[1]->trigger();

  QCOMPARE(program.Window().windowTitle(), QStringLiteral("Vokaroマスター — teacher"));
  QCOMPARE(std::get<History>(ReadHistory(main)).at(0).courses[2].asked, 3);
  QVERIFY(empty->isVisible());
  books[0]->trigger();
  QVERIFY(!empty->isVisible());
}

QTEST_MAIN(HistoryTest)
#include "HistoryTest.moc"
