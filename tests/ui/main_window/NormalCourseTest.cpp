// The typed-answer course, modes 1 and 2: submitting, the feedback ticks, hints and passing.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/ui/main_window/TestProgram.h"
#include "tests/ui/support/Screenshot.h"
#include "ui/toolkit/Program.h"

using namespace core;
using namespace drill;

namespace {

// The word comes first and the meaning second, read back as Words(0, i) and Words(1, i). With four
// entries a next question can always differ from the last one, and one blue entry makes 25
// percent.
const std::vector<TestEntry> kFruit = {
    {"apple", "りんご"}, {"grape", "ぶどう"}, {"lemon", "レモン"}, {"peach", "もも"}};

// The ways to submit an answer. They differ in where the focus ends up: the keys leave it alone,
// while the button takes it.
enum class Submit { Return, KeypadEnter, Button };

// The prompt and the place of "次の問題" while the learner answers, and after a pass.
const QString kAnswering = QStringLiteral("訳を入力してください？");
const QString kPassed = QStringLiteral("正解は");

// Starts a course in `mode` with every entry in `state` in that mode.
void StartCourse(TestProgram& program, int mode, std::int16_t state) {
  // Entries count from 1. The states are written before the click, so the first question is drawn
  // while all entries are in the same state.
  for (int i = 1; i <= program.m.WordCount; ++i) program.m.Kiroku(mode, i) = state;
  program.Ui().ComS[mode]->click();
}

// The keys are sent straight to the answer box, so they arrive there even when another widget has
// the focus.
void SubmitAnswer(TestProgram& program, Submit how) {
  QLineEdit* box = program.Ui().TxtA1;
  switch (how) {
    case Submit::Return:
      QTest::keyClick(box, Qt::Key_Return);
      break;
    case Submit::KeypadEnter:
      // The keypad's Enter is a key of its own in Qt and carries the keypad modifier, so a test
      // for "no modifiers" would turn it away.
      QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
      break;
    case Submit::Button:
      // A click takes the focus to the button.
      program.Ui().ComH1->setFocus();
      // click() does not move the focus by itself, which is why it is set by hand first.
      program.Ui().ComH1->click();
      break;
  }
}

// The sound of a right answer, played at the first tick of a feedback.
QString SoundA() { return QString::fromUtf8(kSoundDir) + "a"; }

// The sound of a wrong answer, likewise played at the first tick.
QString SoundA2() { return QString::fromUtf8(kSoundDir) + "a2"; }

}  // namespace

// Lets Submit be a column of test data. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Submit)

class NormalCourseTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the tests, so every window is built on an application already set up.
  void initTestCase() { toolkit::SetUpApplication(*qApp); }

  void rightAnswerIsCountedThenGradedAtTheFifthTick_data();
  void rightAnswerIsCountedThenGradedAtTheFifthTick();
  void wrongAnswerIsNeitherCountedNorGraded_data();
  void wrongAnswerIsNeitherCountedNorGraded();
  void answersCompareAsStoredText_data();
  void answersCompareAsStoredText();
  void hints_data();
  void hints();
  void passThenNextQuestion();
  void enterAfterPassSubmitsTheShownAnswer();
  void enterSubmitsAloneOrWithShift_data();
  void enterSubmitsAloneOrWithShift();
  void focusStaysAfterAWrongAnswer_data();
  void focusStaysAfterAWrongAnswer();
  void eachEnterCountsButGradesOnce();
  void rightAnswerLateInAFeedbackIsNotGraded();
  void correctedAnswerIsGradedWithoutASecondSound();
  void passedStateSurvivesTheCourseSelection();
  void courseSelectionEndsARunningFeedback_data();
  void courseSelectionEndsARunningFeedback();
};

// States run 0 new, 1 red, 2 yellow, 3 blue. Without a hint a right answer turns new into yellow
// (0 to 2), yellow into blue (2 to 3) and leaves blue at 3. One hint keeps the state, and two
// hints make it red whatever it was, as 3 to 1.
void NormalCourseTest::rightAnswerIsCountedThenGradedAtTheFifthTick_data() {
  QTest::addColumn<Submit>("how");
  QTest::addColumn<int>("hintsBefore");
  QTest::addColumn<int>("hintsAfter");  // taken after submitting, before the fifth tick
  QTest::addColumn<int>("before");
  QTest::addColumn<int>("after");

  QTest::addRow("Enter, no hint") << Submit::Return << 0 << 0 << 2 << 3;
  QTest::addRow("keypad Enter, no hint, new") << Submit::KeypadEnter << 0 << 0 << 0 << 2;
  QTest::addRow("決定, no hint, blue") << Submit::Button << 0 << 0 << 3 << 3;
  QTest::addRow("Enter, one hint") << Submit::Return << 1 << 0 << 2 << 2;
  QTest::addRow("決定, one hint, red") << Submit::Button << 1 << 0 << 1 << 1;
  QTest::addRow("Enter, two hints, blue") << Submit::Return << 2 << 0 << 3 << 1;
  // The hint count is read at the fifth tick, not at submitting: one hint before and one after
  // make two, so yellow falls to red. The late hint also overwrites the box with the start of the
  // word, yet the answer still passes, since it was judged when submitted.
  QTest::addRow("決定, second hint in the feedback") << Submit::Button << 1 << 1 << 2 << 1;
}

// Follows one feedback through its eleven ticks. Submitting counts the answer and starts the
// timer; tick 1 shows the picture and plays the sound, tick 5 grades the entry and asks the next
// question, and tick 11 hides the picture and stops the timer.
void NormalCourseTest::rightAnswerIsCountedThenGradedAtTheFifthTick() {
  QFETCH(Submit, how);
  QFETCH(int, hintsBefore);
  QFETCH(int, hintsAfter);
  QFETCH(int, before);
  QFETCH(int, after);

  TestProgram program(kFruit);
  const WindowControls& ui = program.Ui();
  StartCourse(program, 2, static_cast<std::int16_t>(before));
  const bool pictured = QTest::currentDataTag() == QLatin1String("Enter, no hint");
  if (pictured) SaveScreenshot(&program.Window(), QStringLiteral("normal_course_question"));
  const int asked = program.Drill().QNo;
  const QString question = ui.LblQ1->text();
  // Mode 2 asks with the meaning, Words(1), and expects the word, Words(0); mode 1 does the
  // reverse.
  QCOMPARE(question, QString::fromStdString(program.m.Words(1, asked)));
  // The others differ, so that the lamp of the next question tells them apart.
  const auto others = static_cast<std::int16_t>((before + 1) % 4);
  // Done only now because the course has to pick its question first. With `before` at 2 the others
  // become 3, with 3 they wrap round to 0.
  for (int i = 1; i <= program.m.WordCount; ++i) {
    if (i != asked) program.m.Kiroku(2, i) = others;
  }
  // The hints must come before the text is set, because each one replaces what is in the answer
  // box.
  for (int i = 0; i < hintsBefore; ++i) ui.ComHint->click();
  ui.TxtA1->setText(QString::fromStdString(program.m.Words(0, asked)));

  SubmitAnswer(program, how);

  QCOMPARE(program.Total(), 1);
  QVERIFY(ui.TimA->isActive());
  QCOMPARE(ui.TimA->interval(), 100);
  // Submitting only starts the timer; the picture waits for the first tick.
  QVERIFY(!ui.PicOruno[0]->isVisible());
  for (int i = 0; i < hintsAfter; ++i) ui.ComHint->click();

  program.Tick(1);
  QVERIFY(ui.PicOruno[0]->isVisible());
  QVERIFY(!ui.PicOruno[1]->isVisible());
  QCOMPARE(program.desktop.Sounds(), QStringList{SoundA()});
  if (pictured) SaveScreenshot(&program.Window(), QStringLiteral("normal_course_right_answer"));

  // Ticks 2 to 4 change neither the question nor the state.
  program.Tick(3);
  QCOMPARE(program.Drill().QNo, asked);
  QCOMPARE(program.m.Kiroku(2, asked), before);
  QCOMPARE(ui.LblQ1->text(), question);

  program.Tick(1);
  QCOMPARE(program.m.Kiroku(2, asked), after);
  QVERIFY(program.Drill().QNo != asked);
  QCOMPARE(ui.LblQ1->text(), QString::fromStdString(program.m.Words(1, program.Drill().QNo)));
  QVERIFY(ui.TxtA1->text().isEmpty());
  QCOMPARE(QApplication::focusWidget(), ui.TxtA1);
  // The lamp belongs to the new question's entry, not to the one just graded.
  QCOMPARE(program.ShownLamp(), others);
  // The next question starts with no hints used, and the hint button is back even after a second
  // hint had hidden it.
  QCOMPARE(program.Drill().HintCount, 0);
  QVERIFY(ui.ComHint->isVisible());
  QVERIFY(ui.PicOruno[0]->isVisible());
  // Grading does not count the answer again.
  QCOMPARE(program.Total(), 1);

  // Ticks 6 to 10: the picture stays up over the next question, which can already be answered.
  program.Tick(5);
  QVERIFY(ui.PicOruno[0]->isVisible());
  QVERIFY(ui.TimA->isActive());

  // The eleventh tick ends the feedback.
  program.Tick(1);
  QVERIFY(!ui.PicOruno[0]->isVisible());
  QVERIFY(!ui.TimA->isActive());
  QCOMPARE(program.desktop.Sounds().size(), 1);
  QCOMPARE(program.Total(), 1);
}

// Near misses of "apple": the comparison folds no case or width and trims no blanks.
void NormalCourseTest::wrongAnswerIsNeitherCountedNorGraded_data() {
  QTest::addColumn<QString>("typed");  // for "apple"
  QTest::addRow("letter case") << "Apple";
  QTest::addRow("trailing blank") << "apple ";
  QTest::addRow("leading blank") << " apple";
  QTest::addRow("full-width letters") << "ａｐｐｌｅ";
  QTest::addRow("short") << "appl";
  QTest::addRow("empty") << "";
}

void NormalCourseTest::wrongAnswerIsNeitherCountedNorGraded() {
  QFETCH(QString, typed);
  // Both entries expect "apple", so the typed text is a near miss whichever is asked first.
  TestProgram program(std::vector<TestEntry>{{"apple", "りんご"}, {"apple", "林檎"}});
  const WindowControls& ui = program.Ui();
  StartCourse(program, 2, StateYellow);
  const int asked = program.Drill().QNo;
  ui.TxtA1->setText(typed);

  SubmitAnswer(program, Submit::Return);
  QCOMPARE(program.Total(), 0);
  program.Tick(1);
  QVERIFY(ui.PicOruno[1]->isVisible());
  QVERIFY(!ui.PicOruno[0]->isVisible());
  QCOMPARE(program.desktop.Sounds(), QStringList{SoundA2()});
  // Ticks 2 to 10, past the fifth, where a right answer would have been graded and replaced by the
  // next question.
  program.Tick(9);
  QCOMPARE(program.Drill().QNo, asked);
  QCOMPARE(program.State(), StateYellow);
  QCOMPARE(ui.TxtA1->text(), typed);
  QVERIFY(ui.PicOruno[1]->isVisible());
  program.Tick(1);
  QVERIFY(!ui.PicOruno[1]->isVisible());
  QVERIFY(!ui.TimA->isActive());
  QCOMPARE(program.Total(), 0);
  // The wrong text stays in the box so that the learner can correct it.
  QCOMPARE(ui.TxtA1->text(), typed);
  QCOMPARE(program.desktop.Sounds().size(), 1);

  // The learner corrects the text; the next feedback runs from its start.
  ui.TxtA1->setText(QStringLiteral("apple"));
  SubmitAnswer(program, Submit::Button);
  QCOMPARE(program.Total(), 1);
  program.Tick(4);
  QCOMPARE(program.Drill().QNo, asked);
  program.Tick(1);
  // The earlier wrong attempt costs nothing: the entry rises from yellow to blue as at a first
  // try.
  QCOMPARE(program.m.Kiroku(2, asked), StateBlue);
  QCOMPARE(program.desktop.Sounds(), (QStringList{SoundA2(), SoundA()}));
}

// An answer is right when it has the same text in code page 932. There the wave dash and the
// full-width tilde share one code, as do the minus sign and the full-width hyphen-minus, so those
// pairs match. ASCII and half-width forms have codes of their own and do not.
void NormalCourseTest::answersCompareAsStoredText_data() {
  QTest::addColumn<QString>("stored");  // the meaning, expected in mode 1
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("right");

  QTest::addRow("wave dash of an input method") << "～から"
                                                << "〜から" << true;
  QTest::addRow("full-width tilde") << "～から"
                                    << "～から" << true;
  QTest::addRow("minus sign of an input method") << "－１"
                                                 << "−１" << true;
  QTest::addRow("ASCII tilde") << "～から"
                               << "~から" << false;
  QTest::addRow("half-width katakana") << "リンゴ"
                                       << "ﾘﾝｺﾞ" << false;
  QTest::addRow("ideographic blank") << "赤い　りんご"
                                     << "赤い りんご" << false;
  // The extra character has no code in that page. It has to make the answer wrong; if it were
  // merely dropped, the rest would match.
  QTest::addRow("not code page 932") << "りんご"
                                     << "りんご😀" << false;
  QTest::addRow("double quote") << "りんご"
                                << "\"りんご\"" << false;
  // An entry with nothing stored as its meaning is answered by an empty box, while an empty box is
  // wrong for "apple".
  QTest::addRow("empty answer") << ""
                                << "" << true;
}

void NormalCourseTest::answersCompareAsStoredText() {
  QFETCH(QString, stored);
  QFETCH(QString, typed);
  QFETCH(bool, right);

  // Both entries expect the same answer, whichever comes first.
  const std::string meaning = stored.toStdString();
  TestProgram program(std::vector<TestEntry>{{"apple", meaning}, {"ringo", meaning}});
  StartCourse(program, 1, StateNew);
  // Makes sure the stored text came through unchanged, so that a later failure is about the
  // comparison alone.
  QCOMPARE(program.Answer(), stored);
  program.Ui().TxtA1->setText(typed);

  SubmitAnswer(program, Submit::Return);
  program.Tick(1);

  // The count at submitting and the picture at the first tick must agree on the verdict.
  QCOMPARE(program.Total(), right ? 1 : 0);
  QCOMPARE(program.Ui().PicOruno[0]->isVisible(), right);
  QCOMPARE(program.Ui().PicOruno[1]->isVisible(), !right);
}

// The first hint gives one character and the second gives two. An answer of one character shows
// itself whole both times.
void NormalCourseTest::hints_data() {
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QString>("firstHint");
  QTest::addColumn<QString>("secondHint");

  QTest::addRow("one character") << "I"
                                 << "I"
                                 << "I";
  QTest::addRow("five characters") << "apple"
                                   << "a"
                                   << "ap";
  QTest::addRow("Japanese answer in mode 2") << "りんご"
                                             << "り"
                                             << "りん";
}

// Both entries share the word, so the expected hints hold whichever is asked.
void NormalCourseTest::hints() {
  QFETCH(QString, answer);
  QFETCH(QString, firstHint);
  QFETCH(QString, secondHint);

  const std::string word = answer.toStdString();
  TestProgram program(std::vector<TestEntry>{{word, "一"}, {word, "二"}});
  const WindowControls& ui = program.Ui();
  StartCourse(program, 2, StateYellow);
  ui.TxtA1->setText(QStringLiteral("typed"));
  // The focus is put elsewhere so that the check below proves the hint brings it back to the box.
  ui.ComH1->setFocus();

  ui.ComHint->click();
  QCOMPARE(ui.TxtA1->text(), firstHint);
  QCOMPARE(program.Drill().HintCount, 1);
  QVERIFY(ui.ComHint->isVisible());
  QCOMPARE(QApplication::focusWidget(), ui.TxtA1);

  ui.ComH1->setFocus();
  ui.ComHint->click();
  QCOMPARE(ui.TxtA1->text(), secondHint);
  QCOMPARE(program.Drill().HintCount, 2);
  // Two hints are the limit: the button disappears after the second.
  QVERIFY(!ui.ComHint->isVisible());
  QCOMPARE(QApplication::focusWidget(), ui.TxtA1);
  // Hints alone count nothing and leave the state as it is; they tell only when a right answer is
  // graded.
  QCOMPARE(program.Total(), 0);
  QCOMPARE(program.State(), StateYellow);
}

// A pass works in two steps. "パス" shows the answer and counts at once, but the entry turns red
// only when "次の問題" is clicked.
void NormalCourseTest::passThenNextQuestion() {
  TestProgram program(kFruit);
  const WindowControls& ui = program.Ui();
  StartCourse(program, 1, StateYellow);
  const int asked = program.Drill().QNo;
  // Blue sets the asked entry apart from the yellow others, so both its fall to red and the next
  // question's lamp can be told.
  program.m.Kiroku(1, asked) = StateBlue;
  ui.ComHint->click();

  ui.ComH2[0]->click();

  QVERIFY(ui.PicNextQ->isVisible());
  QCOMPARE(ui.Label1[6]->text(), kPassed);
  QCOMPARE(ui.TxtA1->text(), QString::fromStdString(program.m.Words(1, asked)));
  QCOMPARE(program.Total(), 1);
  QCOMPARE(program.State(), StateBlue);
  // The hint used before the pass is still on the count and is cleared only with the next
  // question.
  QCOMPARE(program.Drill().HintCount, 1);
  QVERIFY(ui.ComHint->isVisible());
  QVERIFY(!ui.TimA->isActive());
  // "次の問題" stands over "決定" and "パス", its top edge level with "決定".
  const QRect next = ui.ComH2[1]->geometry().translated(ui.PicNextQ->pos());
  // The button's geometry is relative to PicNextQ, its parent, so it was shifted by that widget's
  // position to compare with "決定".
  QCOMPARE(next.top(), ui.ComH1->geometry().top());
  QVERIFY(ui.PicNextQ->geometry().contains(ui.ComH1->geometry()));
  QVERIFY(ui.PicNextQ->geometry().contains(ui.ComH2[0]->geometry()));
  SaveScreenshot(&program.Window(), QStringLiteral("normal_course_passed"));

  ui.ComH2[1]->click();

  QVERIFY(!ui.PicNextQ->isVisible());
  QCOMPARE(ui.Label1[6]->text(), kAnswering);
  // From blue straight to red, with no ticks needed.
  QCOMPARE(program.m.Kiroku(1, asked), StateRed);
  QVERIFY(program.Drill().QNo != asked);
  QCOMPARE(ui.LblQ1->text(), QString::fromStdString(program.m.Words(0, program.Drill().QNo)));
  QVERIFY(ui.TxtA1->text().isEmpty());
  QCOMPARE(QApplication::focusWidget(), ui.TxtA1);
  QCOMPARE(program.ShownLamp(), StateYellow);
  QCOMPARE(program.Drill().HintCount, 0);
  QCOMPARE(program.Total(), 1);
}

// Shift and the keypad modifier are ignored, while Ctrl or Alt keeps Enter from submitting, also
// when Shift is held with it.
void NormalCourseTest::enterSubmitsAloneOrWithShift_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<bool>("submits");

  QTest::addRow("Return") << int(Qt::Key_Return) << 0 << true;
  QTest::addRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true;
  QTest::addRow("Shift+keypad Enter")
      << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier) << true;
  QTest::addRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
  QTest::addRow("Ctrl+keypad Enter")
      << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier) << false;
  QTest::addRow("Alt+Return") << int(Qt::Key_Return) << int(Qt::AltModifier) << false;
  QTest::addRow("Ctrl+Shift+Return")
      << int(Qt::Key_Return) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
}

void NormalCourseTest::enterSubmitsAloneOrWithShift() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(bool, submits);

  TestProgram program(kFruit);
  const WindowControls& ui = program.Ui();
  StartCourse(program, 2, StateNew);
  // The right answer is typed because a wrong one would leave Total at 0 even when submitted.
  ui.TxtA1->setText(program.Answer());

  QTest::keyClick(ui.TxtA1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

  QCOMPARE(program.Total(), submits ? 1 : 0);
  QCOMPARE(ui.TimA->isActive(), submits);
  QCOMPARE(ui.TxtA1->text(), program.Answer());
}

void NormalCourseTest::focusStaysAfterAWrongAnswer_data() {
  QTest::addColumn<Submit>("how");
  QTest::addRow("Enter") << Submit::Return;
  QTest::addRow("決定") << Submit::Button;
}

// The learner corrects the answer where it stands: nothing moves the focus, the text or the cursor
// during the feedback or after it.
void NormalCourseTest::focusStaysAfterAWrongAnswer() {
  QFETCH(Submit, how);
  TestProgram program(kFruit);
  const WindowControls& ui = program.Ui();
  StartCourse(program, 2, StateNew);
  ui.TxtA1->setText(QStringLiteral("wrong"));
  // A place inside the word: setting the text anew would move the cursor to the end, and selecting
  // it would show as well.
  ui.TxtA1->setCursorPosition(2);

  SubmitAnswer(program, how);
  QWidget* focused = QApplication::focusWidget();
  // The cast gives both branches a common type, as the button and the box are unrelated widget
  // classes.
  QCOMPARE(focused, how == Submit::Button ? static_cast<QWidget*>(ui.ComH1) : ui.TxtA1);
  program.Tick(1);
  QCOMPARE(QApplication::focusWidget(), focused);
  // Ticks 2 to 11, the rest of the feedback.
  program.Tick(10);

  QVERIFY(!ui.TimA->isActive());
  QCOMPARE(QApplication::focusWidget(), focused);
  QCOMPARE(ui.TxtA1->text(), QStringLiteral("wrong"));
  QCOMPARE(ui.TxtA1->cursorPosition(), 2);
  QVERIFY(!ui.TxtA1->hasSelectedText());
}

// After a pass the box holds the right answer, so Enter there submits it like a typed one and the
// entry goes up from yellow to blue instead of turning red.
void NormalCourseTest::enterAfterPassSubmitsTheShownAnswer() {
  TestProgram program(kFruit);
  const WindowControls& ui = program.Ui();
  StartCourse(program, 2, StateYellow);
  const int asked = program.Drill().QNo;
  ui.ComH2[0]->click();

  SubmitAnswer(program, Submit::Return);

  // One for the pass and one for the submitted answer.
  QCOMPARE(program.Total(), 2);
  program.Tick(5);
  QCOMPARE(program.m.Kiroku(2, asked), StateBlue);
  QVERIFY(program.Drill().QNo != asked);
  QVERIFY(ui.TxtA1->text().isEmpty());
  // Grading brings a new question and an empty box but does not end the passed state; the label
  // and "次の問題" stay.
  QVERIFY(ui.PicNextQ->isVisible());
  QCOMPARE(ui.Label1[6]->text(), kPassed);
}

// Submitting again during a feedback adds to the total but does not restart the ticks: 2 + 1 + 1 +
// 1 still reach the fifth, where the entry is graded once, from new to yellow.
void NormalCourseTest::eachEnterCountsButGradesOnce() {
  TestProgram program(kFruit);
  const WindowControls& ui = program.Ui();
  StartCourse(program, 2, StateNew);
  const int asked = program.Drill().QNo;
  ui.TxtA1->setText(program.Answer());

  SubmitAnswer(program, Submit::Return);
  program.Tick(2);
  SubmitAnswer(program, Submit::Return);
  program.Tick(1);
  SubmitAnswer(program, Submit::Return);
  QCOMPARE(program.Total(), 3);

  program.Tick(1);
  QCOMPARE(program.Drill().QNo, asked);
  program.Tick(1);
  QCOMPARE(program.m.Kiroku(2, asked), StateYellow);
  const int next = program.Drill().QNo;
  QVERIFY(next != asked);
  // Ticks 6 to 11: no second grading follows from the extra submissions, and one sound was played
  // in all.
  program.Tick(6);
  QCOMPARE(program.Drill().QNo, next);
  QVERIFY(!ui.TimA->isActive());
  QCOMPARE(program.desktop.Sounds().size(), 1);
}

// Grading happens at the fifth tick only. The second answer arrives after the sixth, so it is
// counted, but the running feedback ends at the eleventh without grading it or moving on.
void NormalCourseTest::rightAnswerLateInAFeedbackIsNotGraded() {
  TestProgram program(kFruit);
  const WindowControls& ui = program.Ui();
  StartCourse(program, 2, StateNew);
  ui.TxtA1->setText(program.Answer());
  SubmitAnswer(program, Submit::Return);
  program.Tick(6);
  const int second = program.Drill().QNo;

  ui.TxtA1->setText(program.Answer());
  SubmitAnswer(program, Submit::Return);
  program.Tick(5);

  QCOMPARE(program.Total(), 2);
  QVERIFY(!ui.TimA->isActive());
  QCOMPARE(program.Drill().QNo, second);
  QCOMPARE(program.State(), StateNew);
  QCOMPARE(ui.TxtA1->text(), program.Answer());
}

// A correction joins the running feedback: 2 ticks after the wrong answer and 3 after the right
// one make the fifth, which grades it. The sound belongs to the first tick, so only the wrong
// answer's is heard.
void NormalCourseTest::correctedAnswerIsGradedWithoutASecondSound() {
  TestProgram program(kFruit);
  const WindowControls& ui = program.Ui();
  StartCourse(program, 2, StateNew);
  const int asked = program.Drill().QNo;
  ui.TxtA1->setText(QStringLiteral("wrong"));
  SubmitAnswer(program, Submit::Return);
  program.Tick(2);

  ui.TxtA1->setText(program.Answer());
  SubmitAnswer(program, Submit::Return);
  program.Tick(3);

  QCOMPARE(program.Total(), 1);
  QCOMPARE(program.m.Kiroku(2, asked), StateYellow);
  QVERIFY(program.Drill().QNo != asked);
  QCOMPARE(program.desktop.Sounds(), QStringList{SoundA2()});
  // Both pictures are up; the wrong-answer one lies in front.
  QVERIFY(ui.PicOruno[0]->isVisible());
  QVERIFY(ui.PicOruno[1]->isVisible());
  // Ticks 6 to 11; the end of the feedback clears both pictures.
  program.Tick(6);
  QVERIFY(!ui.PicOruno[0]->isVisible());
  QVERIFY(!ui.PicOruno[1]->isVisible());
}

// Neither returning to the course selection nor starting a course in another mode ends the passed
// state. The new question has an empty box under the label of a pass.
void NormalCourseTest::passedStateSurvivesTheCourseSelection() {
  TestProgram program(kFruit);
  const WindowControls& ui = program.Ui();
  StartCourse(program, 1, StateNew);
  ui.ComH2[0]->click();
  ui.ComR->click();

  ui.ComS[2]->click();

  QVERIFY(ui.PicNextQ->isVisible());
  QCOMPARE(ui.Label1[6]->text(), kPassed);
  QCOMPARE(ui.LblQ1->text(), QString::fromStdString(program.m.Words(1, program.Drill().QNo)));
  QVERIFY(ui.TxtA1->text().isEmpty());
}

// Leaving grades a right answer that still waits for its fifth tick, by the usual rules: no hint
// gives 3, one keeps 2, two give 1. After 7 ticks the grading is already done and stays at 3, and
// a wrong answer leaves 2.
void NormalCourseTest::courseSelectionEndsARunningFeedback_data() {
  QTest::addColumn<bool>("right");
  QTest::addColumn<int>("hints");
  QTest::addColumn<int>("ticks");  // before "コースセレクト"
  QTest::addColumn<int>("after");  // the state of the answered entry, from StateYellow

  QTest::addRow("right, before the first tick") << true << 0 << 0 << 3;
  QTest::addRow("right, at the fourth tick, two hints") << true << 2 << 4 << 1;
  QTest::addRow("right, one hint") << true << 1 << 2 << 2;
  QTest::addRow("right, graded already") << true << 0 << 7 << 3;
  QTest::addRow("wrong") << false << 0 << 3 << 2;
}

void NormalCourseTest::courseSelectionEndsARunningFeedback() {
  QFETCH(bool, right);
  QFETCH(int, hints);
  QFETCH(int, ticks);
  QFETCH(int, after);

  TestProgram program(kFruit);
  const WindowControls& ui = program.Ui();
  StartCourse(program, 2, StateYellow);
  const int asked = program.Drill().QNo;
  for (int i = 0; i < hints; ++i) ui.ComHint->click();
  // Set after the hints, which would overwrite it.
  ui.TxtA1->setText(right ? program.Answer() : QStringLiteral("wrong"));
  SubmitAnswer(program, Submit::Button);
  program.Tick(ticks);

  ui.ComR->click();

  QCOMPARE(program.m.Kiroku(2, asked), after);
  QVERIFY(!ui.TimA->isActive());
  QVERIFY(!ui.PicOruno[0]->isVisible());
  QVERIFY(!ui.PicOruno[1]->isVisible());
  QVERIFY(ui.PicFrKose->isVisible());
  QVERIFY(!ui.PicFrNomal->isVisible());
  QVERIFY(!ui.ComR->isVisible());
  // No lamp is lit outside a course.
  QCOMPARE(program.ShownLamp(), -1);
  // The share of blue entries in mode 2, in percent: one of four gives 25, and any other outcome
  // leaves none.
  QCOMPARE(ui.LblP[2]->text(), after == 3 ? QStringLiteral("25") : QStringLiteral("0"));

  // The next course's feedback starts from its first tick.
  ui.ComS[2]->click();
  const int next = program.Drill().QNo;
  ui.TxtA1->setText(program.Answer());
  SubmitAnswer(program, Submit::Button);
  // A tick count left over from the ended feedback would show here: carried on from 4, it would
  // bring the next question at the very first tick.
  program.Tick(4);
  QCOMPARE(program.Drill().QNo, next);
  program.Tick(1);
  QVERIFY(program.Drill().QNo != next);
}

// Supplies main() with the QApplication that initTestCase sets up through qApp.
QTEST_MAIN(NormalCourseTest)
#include "NormalCourseTest.moc"
