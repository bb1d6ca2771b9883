// The self-graded course, modes 3 and 4: showing the answer and the learner's verdicts.

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/ui/main_window/TestProgram.h"
#include "tests/ui/support/Screenshot.h"
#include "ui/toolkit/Program.h"

using namespace core;
using namespace drill;

namespace {

// Drives the real window through the self-graded courses by clicking its buttons, then compares
// what it shows with the tables and the drill behind it. Each test builds its own TestProgram, so
// states, counts and the current question start afresh. A ComS button starts a course, ComA shows
// the answer, a ComB verdict grades it and brings the next question, and ComR leaves the course.
const std::vector<TestEntry> kAnimals = {
    {"dog", "犬"}, {"cat", "猫"}, {"bird", "鳥"}, {"horse", "馬"}};

// What a click anywhere on "回答" reaches: the button itself, or the panel of verdicts that covers
// it whole while the answer is shown.
QWidget* Uncovered(const WindowControls& ui) {
  const QRect button = ui.ComA->geometry();
  QWidget* reached = nullptr;
  // QRect's right and bottom edges are its last pixels inside, so all five points belong to the
  // button.
  for (const QPoint corner : {button.topLeft(), button.topRight(), button.bottomLeft(),
                              button.bottomRight(), button.center()}) {
    // childAt finds the innermost visible widget, perhaps one lying on the panel, so the climb
    // stops at the direct child of PicFrEagy.
    QWidget* widget = ui.PicFrEagy->childAt(corner);
    while (widget && widget->parentWidget() != ui.PicFrEagy) widget = widget->parentWidget();
    // Two points reaching different widgets mean a partial cover; the null then equals neither
    // ComA nor FraB, and the caller's comparison fails.
    if (reached && widget != reached) return nullptr;
    reached = widget;
  }
  return reached;
}

}  // namespace

class EasyCourseTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { toolkit::SetUpApplication(*qApp); }

  void answerIsShownWithoutCounting_data();
  void answerIsShownWithoutCounting();
  void verdictGradesCountsAndMovesOn_data();
  void verdictGradesCountsAndMovesOn();
  void questionLineStaysAwayOnceModeFourRan();
  void courseRestartsThinking();
};

void EasyCourseTest::answerIsShownWithoutCounting_data() {
  QTest::addColumn<int>("mode");
  // Column 0 of the tables holds the English, column 1 the Japanese; mode 3 asks from 0 and
  // answers from 1, mode 4 the reverse.
  QTest::addColumn<int>("answerColumn");
  QTest::addRow("英→和 口答") << 3 << 1;
  QTest::addRow("和→英 口答") << 4 << 0;
}

void EasyCourseTest::answerIsShownWithoutCounting() {
  QFETCH(int, mode);
  QFETCH(int, answerColumn);

  TestProgram program(kAnimals);
  const WindowControls& ui = program.Ui();
  ui.ComS[mode]->click();
  QCOMPARE(Uncovered(ui), ui.ComA);
  const QString question = ui.LblQ2->text();

  ui.ComA->click();

  QVERIFY(ui.FraB->isVisible());
  QCOMPARE(Uncovered(ui), ui.FraB);
  QCOMPARE(ui.LblA2->text(),
           QString::fromStdString(program.m.Words(answerColumn, program.Drill().QNo)));
  QCOMPARE(ui.LblQ2->text(), question);
  QCOMPARE(program.Total(), 0);
  QCOMPARE(program.State(), StateNew);
  QCOMPARE(program.desktop.Beeps(), 0);
  if (mode == 3) SaveScreenshot(&program.Window(), QStringLiteral("easy_course_answer_shown"));
}

void EasyCourseTest::verdictGradesCountsAndMovesOn_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("verdict");  // 0 "正解だった", 1 "不正解だった"
  QTest::addColumn<int>("before");
  QTest::addColumn<int>("after");

  // A right verdict lifts states 0 and 1 straight to 2, and 2 to 3, where it stays; a wrong one
  // gives 1 from either end.
  QTest::addRow("right on new") << 3 << 0 << 0 << 2;
  QTest::addRow("right on red") << 4 << 0 << 1 << 2;
  QTest::addRow("right on yellow") << 3 << 0 << 2 << 3;
  QTest::addRow("right on blue") << 4 << 0 << 3 << 3;
  QTest::addRow("wrong on new") << 3 << 1 << 0 << 1;
  QTest::addRow("wrong on blue") << 4 << 1 << 3 << 1;
}

void EasyCourseTest::verdictGradesCountsAndMovesOn() {
  QFETCH(int, mode);
  QFETCH(int, verdict);
  QFETCH(int, before);
  QFETCH(int, after);

  TestProgram program(kAnimals);
  const WindowControls& ui = program.Ui();
  for (int i = 1; i <= program.m.WordCount; ++i) {
    program.m.Kiroku(mode, i) = static_cast<std::int16_t>(before);
  }
  ui.ComS[mode]->click();
  // Kept now, because the verdict replaces QNo with the next question.
  const int asked = program.Drill().QNo;
  // The others differ, so that the lamp of the next question tells them apart.
  const auto others = static_cast<std::int16_t>((before + 1) % 4);
  // With before 3 the others become 0, so a lamp still showing the judged word's old state would
  // be caught.
  for (int i = 1; i <= program.m.WordCount; ++i) {
    if (i != asked) program.m.Kiroku(mode, i) = others;
  }
  ui.ComA->click();

  ui.ComB[verdict]->click();

  QCOMPARE(program.desktop.Beeps(), 1);
  QCOMPARE(program.Total(), 1);
  QCOMPARE(program.m.Kiroku(mode, asked), after);
  QVERIFY(program.Drill().QNo != asked);
  const int questionColumn = mode == 3 ? 0 : 1;
  QCOMPARE(ui.LblQ2->text(),
           QString::fromStdString(program.m.Words(questionColumn, program.Drill().QNo)));
  QCOMPARE(Uncovered(ui), ui.ComA);
  QCOMPARE(program.ShownLamp(), others);
  QVERIFY(program.desktop.Sounds().isEmpty());
  // The next question is already there without a tick of the clock, and no timer is left running.
  QVERIFY(!ui.TimA->isActive());
}

void EasyCourseTest::questionLineStaysAwayOnceModeFourRan() {
  TestProgram program(kAnimals);
  const WindowControls& ui = program.Ui();
  QLabel* line = ui.Label1[7];
  // Pins the index to the intended label before its visibility is tested.
  QCOMPARE(line->text(), QStringLiteral("回答がわかりましたか？"));

  ui.ComS[3]->click();
  ui.ComA->click();
  QVERIFY(line->isVisible());
  ui.ComR->click();

  ui.ComS[4]->click();
  ui.ComA->click();
  QVERIFY(!line->isVisible());
  ui.ComR->click();

  ui.ComS[3]->click();
  ui.ComA->click();
  // The answer is out again, so the missing line cannot be put down to a panel that never opened.
  QVERIFY(ui.FraB->isVisible());
  QVERIFY(!line->isVisible());
}

void EasyCourseTest::courseRestartsThinking() {
  TestProgram program(kAnimals);
  const WindowControls& ui = program.Ui();
  ui.ComS[3]->click();
  const int asked = program.Drill().QNo;
  ui.ComA->click();
  // Leaves with the answer shown but not judged; the restart must hide the panel, choose another
  // word and count nothing.
  ui.ComR->click();

  ui.ComS[3]->click();

  QVERIFY(!ui.FraB->isVisible());
  QVERIFY(program.Drill().QNo != asked);
  QCOMPARE(ui.LblQ2->text(), QString::fromStdString(program.m.Words(0, program.Drill().QNo)));
  QCOMPARE(program.Total(), 0);
}

QTEST_MAIN(EasyCourseTest)
#include "EasyCourseTest.moc"
