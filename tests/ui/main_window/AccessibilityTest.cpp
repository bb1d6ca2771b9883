// The windows as a screen reader meets them: every control named, the verdict and a shown answer
// said unasked, the lamp in words, and the courses taken by keys alone.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/ui/main_window/TestProgram.h"
#include "tests/ui/support/AccessibleTree.h"
#include "ui/toolkit/ClickArea.h"
#include "ui/toolkit/Program.h"

using namespace core;
using namespace drill;

namespace {

// Open counts on "apple" being among these words and "pear" not being there; change the list and
// its look-up cases must change with it.
const std::vector<TestEntry> kFruit = {
    {"apple", "りんご"}, {"grape", "ぶどう"}, {"lemon", "レモン"}};

// Where a course stands when its window is walked.
enum class Moment { Asked, Right, Wrong, Passed, AnswerShown };

// The answer marker in a list of typed answers: the expected answer, whichever word is asked.
const QString kTheAnswer = QStringLiteral("<answer>");

// The marker is swapped for program.Answer() only here, when a question is already up, so data
// rows built before any program exists can still ask for the right answer. Return goes to the text
// box itself, and no time passes: the caller ticks the timer on.
void Submit(TestProgram& program, const QString& typed) {
  program.Ui().TxtA1->setText(typed == kTheAnswer ? program.Answer() : typed);
  QTest::keyClick(program.Ui().TxtA1, Qt::Key_Return);
}

// Mode 0 stays on the course selection, whatever the moment; 1 and 2 are the typed courses, 3 and
// 4 the self-graded ones. Right, Wrong and Passed work the typed courses' controls, and
// AnswerShown presses ComA of the self-graded ones, so a row must pair mode and moment
// accordingly.
void Reach(TestProgram& program, int mode, Moment moment) {
  const WindowControls& ui = program.Ui();
  if (mode == 0) return;
  ui.ComS[mode]->click();
  switch (moment) {
    case Moment::Asked:
      return;
    case Moment::Right:
    case Moment::Wrong:
      Submit(program, moment == Moment::Right ? kTheAnswer : QStringLiteral("x"));
      // One tick stops inside the feedback, which verdictIsAnnouncedAsItShows runs for 11 ticks
      // before it expects TimA to have stopped.
      program.Tick(1);
      return;
    case Moment::Passed:
      ui.ComH2[0]->click();
      return;
    case Moment::AnswerShown:
      ui.ComA->click();
      return;
  }
}

// The windows that the main window opens beside it, at the page or state a walk finds them.
enum class Companion { LookUp, Found, NotFound, Browsing, Settings, NoHistoryYet, History };

// Every companion is reached through the main window's own menu or picture, then fetched from its
// accessor, so the walk sees the window as the program sets it up.
QWidget* Open(TestProgram& program, Companion companion) {
  const WindowControls& ui = program.Ui();
  switch (companion) {
    case Companion::LookUp:
    case Companion::Found:
    case Companion::NotFound:
    case Companion::Browsing: {
      ui.MnuDoc->trigger();
      FomDoc* editor = program.Window().DictionaryEditor();
      const FomDoc::Controls& page = editor->Ui();
      if (companion == Companion::Browsing) page.ComDocA[2]->click();
      // "apple" is in kFruit and leads to the page of a word found; "pear" is not and leads to the
      // page for a new word.
      if (companion == Companion::Found || companion == Companion::NotFound) {
        page.TxtDocA->setText(companion == Companion::Found ? "apple" : "pear");
        page.ComDocA[0]->click();
      }
      return editor;
    }
    case Companion::Settings:
      QTest::mouseClick(ui.ImgCeacret, Qt::LeftButton);
      return program.Window().SettingsViewer();
    case Companion::History:
      // A day studied, saved.
      ui.ComS[3]->click();
      // One question of course 3 is enough for a day studied: show the answer, then grade it.
      ui.ComA->click();
      ui.ComB[0]->click();
      ui.MnuEnd->trigger();
      // The two history cases differ only in whether a day was saved first; both open the viewer
      // from the same menu entry.
      [[fallthrough]];
    case Companion::NoHistoryYet:
      ui.MnuRireki->trigger();
      return program.Window().HistoryViewer();
  }
  // Each enumerator returns above, so this serves only a value outside the enum; the test then
  // fails on its check for a null window.
  return nullptr;
}

// The controls that Tab visits from `first` round to it again, by their names.
QStringList TabRound(QWidget* first) {
  // The name is noted before each Tab, so `first` heads the list and is not repeated when the
  // round closes.
  first->setFocus();
  QStringList visited;
  // The bound ends a round that never comes back to `first`; the list then has 30 names and the
  // comparison fails instead of the test hanging.
  for (int step = 0; step < 30; ++step) {
    visited << QApplication::focusWidget()->objectName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() == first) break;
  }
  return visited;
}

// With no focus at all this gives an empty name, so a comparison fails with a readable message
// where a null pointer would crash.
QString FocusName() {
  return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Asks through the accessibility interface, as a screen reader does, so the name checked is the
// one Qt finally reports and not just the accessibleName property.
QString AccessibleName(QObject* control) {
  return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

}  // namespace

// Lets QTest columns and QFETCH carry the enums in a QVariant. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Moment)
Q_DECLARE_METATYPE(Companion)

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { toolkit::SetUpApplication(*qApp); }

  // Qt Test pairs each slot with the one of the same name ending in _data, and runs it once for
  // each row added there.
  void everyControlOfTheMainWindowIsNamed_data();
  void everyControlOfTheMainWindowIsNamed();
  void everyControlOfTheWindowsBesideIsNamed_data();
  void everyControlOfTheWindowsBesideIsNamed();
  void verdictIsAnnouncedAsItShows_data();
  void verdictIsAnnouncedAsItShows();
  void shownAnswerIsAnnounced_data();
  void shownAnswerIsAnnounced();
  void lampIsReadInWords_data();
  void lampIsReadInWords();
  void tabFollowsTheLayout_data();
  void tabFollowsTheLayout();
  void typedCourseByKeysAlone();
  void selfGradedCourseByKeysAlone();
};

void AccessibilityTest::everyControlOfTheMainWindowIsNamed_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<Moment>("moment");
  QTest::addRow("コースセレクト") << 0 << Moment::Asked;
  QTest::addRow("英→和入力, right") << 1 << Moment::Right;
  QTest::addRow("英→和入力, wrong") << 1 << Moment::Wrong;
  QTest::addRow("和→英入力, right") << 2 << Moment::Right;
  QTest::addRow("和→英入力, wrong") << 2 << Moment::Wrong;
  QTest::addRow("英→和入力, passed") << 1 << Moment::Passed;
  QTest::addRow("英→和口答, asked") << 3 << Moment::Asked;
  QTest::addRow("和→英口答, answer shown") << 4 << Moment::AnswerShown;
}

void AccessibilityTest::everyControlOfTheMainWindowIsNamed() {
  QFETCH(int, mode);
  QFETCH(Moment, moment);
  TestProgram program(kFruit);
  Reach(program, mode, moment);
  // The names are joined and compared with an empty string, so a failure prints which controls
  // lack a name.
  QCOMPARE(UnnamedControls(&program.Window()).join(", "), QString());
}

void AccessibilityTest::everyControlOfTheWindowsBesideIsNamed_data() {
  QTest::addColumn<Companion>("companion");
  QTest::addRow("辞書編集, look-up") << Companion::LookUp;
  QTest::addRow("辞書編集, a word found") << Companion::Found;
  QTest::addRow("辞書編集, a new word") << Companion::NotFound;
  QTest::addRow("辞書編集, browsing") << Companion::Browsing;
  QTest::addRow("Vokaroコントロールパネル") << Companion::Settings;
  QTest::addRow("学習の記録, before the first day") << Companion::NoHistoryYet;
  QTest::addRow("学習の記録, charts") << Companion::History;
}

void AccessibilityTest::everyControlOfTheWindowsBesideIsNamed() {
  QFETCH(Companion, companion);
  TestProgram program(kFruit);
  QWidget* window = Open(program, companion);
  QVERIFY(window && window->isVisible());
  // LblEmpty shows when there is no history to draw. Without this check the charts row could pass
  // by walking the same empty page as NoHistoryYet.
  if (companion == Companion::History) {
    QVERIFY(!window->findChild<QLabel*>(QStringLiteral("LblEmpty"))->isVisible());
  }
  QCOMPARE(UnnamedControls(window).join(", "), QString());
}

void AccessibilityTest::verdictIsAnnouncedAsItShows_data() {
  QTest::addColumn<QStringList>("typed");  // each followed by a tick
  QTest::addColumn<QStringList>("announced");
  QTest::addRow("right") << QStringList{kTheAnswer} << QStringList{"正解"};
  QTest::addRow("wrong") << QStringList{"x"} << QStringList{"不正解"};
  QTest::addRow("wrong, then right in its feedback")
      << QStringList{"x", kTheAnswer} << QStringList{"不正解", "正解"};
  // The picture is on show already: nothing new to say, as nothing new is seen or heard.
  QTest::addRow("wrong twice in one feedback") << QStringList{"x", "y"} << QStringList{"不正解"};
}

void AccessibilityTest::verdictIsAnnouncedAsItShows() {
  QFETCH(QStringList, typed);
  QFETCH(QStringList, announced);
  TestProgram program(kFruit);
  program.Ui().ComS[1]->click();
  // Entering the course says nothing, so whatever is announced later comes from the typed answers.
  QCOMPARE(program.desktop.Announced(), QStringList());
  for (const QString& answer : typed) {
    Submit(program, answer);
    program.Tick(1);
  }
  // Makes 11 ticks in all however many answers were typed: two answers take 2 in the loop and 9
  // here. The feedback has then run out, and a late or repeated announcement would be in the list.
  program.Tick(11 - int(typed.size()));
  QVERIFY(!program.Ui().TimA->isActive());
  QCOMPARE(program.desktop.Announced().join(", "), announced.join(", "));
}

void AccessibilityTest::shownAnswerIsAnnounced_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("lead");
  QTest::addRow("パス") << 1 << "正解は　";
  QTest::addRow("回答") << 3 << "答え　";
}

void AccessibilityTest::shownAnswerIsAnnounced() {
  QFETCH(int, mode);
  QFETCH(QString, lead);
  TestProgram program(kFruit);
  Reach(program, mode, mode == 1 ? Moment::Passed : Moment::AnswerShown);
  // Comparing the whole list also proves that the answer is said just once.
  QCOMPARE(program.desktop.Announced(), QStringList{lead + program.Answer()});
}

// Each row takes another course and another state, so four rows touch all four of both.
void AccessibilityTest::lampIsReadInWords_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("state");
  QTest::addColumn<QString>("words");
  QTest::addRow("new, 英→和入力") << 1 << 0 << "新しい単語";
  QTest::addRow("red, 和→英入力") << 2 << 1 << "赤";
  QTest::addRow("yellow, 英→和口答") << 3 << 2 << "黄";
  QTest::addRow("blue, 和→英口答") << 4 << 3 << "青";
}

void AccessibilityTest::lampIsReadInWords() {
  QFETCH(int, mode);
  QFETCH(int, state);
  QFETCH(QString, words);
  TestProgram program(kFruit);
  // Every word gets the state before the course opens, so the lamp is known whichever word is
  // asked. Words count from 1; entry 0 is not a word, and Kiroku(1, 0) holds the total.
  for (int i = 1; i <= program.m.WordCount; ++i) program.m.Kiroku(mode, i) = std::int16_t(state);
  program.Ui().ComS[mode]->click();

  QCOMPARE(program.ShownLamp(), state);
  QCOMPARE(AccessibleName(program.Ui().PicP[state]), "ランプ　" + words);
  // What a reader says as the focus comes to the control that answers the question.
  QWidget* answering = mode <= 2 ? static_cast<QWidget*>(program.Ui().TxtA1) : program.Ui().ComA;
  // The description is read out when its control takes the focus, so the answering control must be
  // the one focused.
  QCOMPARE(FocusName(), answering->objectName());
  QCOMPARE(QAccessible::queryAccessibleInterface(answering)->text(QAccessible::Description),
           "問題　" + program.Question() + "　ランプ　" + words);
}

// A round starts with the control that the test focuses first and lists the rest in Tab order.
// ComH2(1) joins it only after a pass, and the two ComB buttons once the answer is shown.
void AccessibilityTest::tabFollowsTheLayout_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<Moment>("moment");
  QTest::addColumn<QStringList>("round");
  QTest::addRow("コースセレクト") << 0 << Moment::Asked
                                  << QStringList{"ComS(1)", "ComS(2)", "ComS(3)", "ComS(4)"};
  QTest::addRow("ノーマルコース") << 1 << Moment::Asked
                                  << QStringList{"ComHint", "TxtA1", "ComH1", "ComH2(0)", "ComR"};
  QTest::addRow("ノーマルコース, passed")
      << 2 << Moment::Passed
      << QStringList{"ComHint", "TxtA1", "ComH1", "ComH2(0)", "ComH2(1)", "ComR"};
  QTest::addRow("イージーコース, answer shown")
      << 3 << Moment::AnswerShown << QStringList{"ComA", "ComB(0)", "ComB(1)", "ComR"};
}

void AccessibilityTest::tabFollowsTheLayout() {
  QFETCH(int, mode);
  QFETCH(Moment, moment);
  QFETCH(QStringList, round);
  TestProgram program(kFruit);
  Reach(program, mode, moment);
  QWidget* first = program.Window().findChild<QWidget*>(round.front());
  QCOMPARE(TabRound(first), round);
}

// The keys the user guide gives, from the course button to コースセレクト.
void AccessibilityTest::typedCourseByKeysAlone() {
  TestProgram program(kFruit);
  const WindowControls& ui = program.Ui();
  ui.ComS[2]->setFocus();
  QTest::keyClick(ui.ComS[2], Qt::Key_Space);
  QCOMPARE(FocusName(), "TxtA1");

  QTest::keyClick(ui.TxtA1, Qt::Key_Tab, Qt::ShiftModifier);
  QCOMPARE(FocusName(), "ComHint");
  // The hint puts the first letter in the box and hands the focus back, so typing can go on at
  // once.
  QTest::keyClick(ui.ComHint, Qt::Key_Space);
  QCOMPARE(FocusName(), "TxtA1");
  const QString answer = program.Answer();
  QCOMPARE(ui.TxtA1->text(), answer.left(1));
  // Only the rest is typed, after the hinted letter: for "apple", "a" is there and "pple" follows.
  QTest::keyClicks(ui.TxtA1, answer.mid(1));
  QTest::keyClick(ui.TxtA1, Qt::Key_Return);
  // The answer counts on Return, before any tick of the feedback.
  QCOMPARE(program.Total(), 1);
  program.Tick(5);
  QCOMPARE(FocusName(), "TxtA1");

  QTest::keyClick(ui.TxtA1, Qt::Key_Tab);
  QTest::keyClick(ui.ComH1, Qt::Key_Tab);
  QCOMPARE(FocusName(), "ComH2(0)");
  // The first Space on ComH2(0) fills in the answer without counting it; ComH2(1) then counts the
  // question and empties the box for the next.
  QTest::keyClick(ui.ComH2[0], Qt::Key_Space);
  QCOMPARE(ui.TxtA1->text(), program.Answer());
  QTest::keyClick(ui.ComH2[0], Qt::Key_Tab);
  QCOMPARE(FocusName(), "ComH2(1)");
  QTest::keyClick(ui.ComH2[1], Qt::Key_Space);
  QCOMPARE(program.Total(), 2);
  QCOMPARE(FocusName(), "TxtA1");
  QVERIFY(ui.TxtA1->text().isEmpty());

  // Going backwards past ComHint wraps round to ComR, the last control of the layout.
  QTest::keyClick(ui.TxtA1, Qt::Key_Tab, Qt::ShiftModifier);
  QTest::keyClick(ui.ComHint, Qt::Key_Tab, Qt::ShiftModifier);
  QCOMPARE(FocusName(), "ComR");
  QTest::keyClick(ui.ComR, Qt::Key_Space);
  QCOMPARE(program.Window().Shown(), FomVokaro2::Screen::Selection);
  QCOMPARE(FocusName(), "ComS(1)");
}

void AccessibilityTest::selfGradedCourseByKeysAlone() {
  TestProgram program(kFruit);
  const WindowControls& ui = program.Ui();
  ui.ComS[3]->setFocus();
  QTest::keyClick(ui.ComS[3], Qt::Key_Space);
  QCOMPARE(FocusName(), "ComA");

  for (const int verdict : {0, 1}) {
    QTest::keyClick(ui.ComA, Qt::Key_Space);
    QVERIFY(ui.FraB->isVisible());
    // ComB(0) is one Tab away and ComB(1) two. Each key goes to whatever holds the focus by then,
    // since the focus moves between them.
    for (int i = 0; i <= verdict; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("ComB(%1)").arg(verdict));
    QTest::keyClick(ui.ComB[verdict], Qt::Key_Space);
    // The verdicts run 0, 1, so verdict + 1 is also the number of questions graded so far.
    QCOMPARE(program.Total(), verdict + 1);
    QVERIFY(!ui.FraB->isVisible());
    // Ready for the next question's 回答, never on コースセレクト, which a second Space would
    // press.
    QCOMPARE(FocusName(), "ComA");
  }
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
