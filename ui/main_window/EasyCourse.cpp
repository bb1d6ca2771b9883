/*
 * Shows a self-graded course and passes the learner's clicks to it. Start, the answer button, the
 * two verdict buttons and GoOnWithoutTheQuestion each advance course_ by one step and hand the
 * result to Show, the one place where the panel is redrawn. Show reads the course's current view,
 * so the widgets hold no state of the course, except that the visibility of FraB tells whether the
 * answer was already out. Lamps and the end of the course are left to the window through signals.
 */
#include "ui/main_window/EasyCourse.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "ui/main_window/PanelLayout.h"
#include "ui/main_window/ReaderTexts.h"
#include "ui/toolkit/Announcer.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Font.h"
#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/Sound.h"

using namespace core;
using namespace drill;

using panel_layout::In;
using panel_layout::kCream;
using panel_layout::kPanelGreen;
using panel_layout::kRed;
using panel_layout::kWindowGreen;
using panel_layout::kYellow;
using panel_layout::MakeTextPlate;
using panel_layout::TextAt;
using toolkit::Named;
using toolkit::PGothic;

// The context is copied, but its members are references: the drill, choices, spellings and
// announcer must outlive the panel, and a choice changed while a course runs is seen at the next
// step.
EasyCourse::EasyCourse(QWidget* client, const CourseContext& context)
    : QFrame(client), context_(context), course_(context.drill) {
  Named(this, "PicFrEagy");
  setAccessibleName(QStringLiteral("イージーコース"));
  toolkit::StylePanel(this, toolkit::TwipsRect(2520, 0, 8055, 5775), kPanelGreen, true);
  Named(toolkit::MakeLabel(this, TextAt(this, 0, 0), QStringLiteral("イージーコース"),
                           PGothic(14.25, true), kYellow),
        "Label1(5)");
  LblTit2 =
      Named(toolkit::MakeLabel(this, In(this, 2220, 420, 2775, 495), {}, PGothic(21.75), kRed),
            "LblTit2");
  LblQ2 = Named(MakeTextPlate(this, In(this, 600, 1260, 4635, 495), kWindowGreen), "LblQ2");
  LblQ2->setAccessibleDescription(QStringLiteral("問題"));
  ComA = Named(toolkit::MakeButton(this, In(this, 2160, 2940, 1695, 615), QStringLiteral("回答"),
                                   PGothic(18), kCream),
               "ComA");

  // Made after ComA, so it is stacked above it. Its area, 1800 to 3675 down and 240 to 6915
  // across, covers the button at 2940 to 3555, which therefore cannot be clicked while the answer
  // is out.
  FraB = Named(toolkit::MakePanel(this, In(this, 240, 1800, 6675, 1875), kPanelGreen), "FraB");
  FraB->setAccessibleName(QStringLiteral("答え合わせ"));
  Label1_7 = Named(
      toolkit::MakeLabel(FraB, TextAt(FraB, 360, 1020), QStringLiteral("回答がわかりましたか？"),
                         PGothic(14.25, true), kYellow),
      "Label1(7)");
  LblA2 = Named(MakeTextPlate(FraB, In(FraB, 360, 300, 4335, 495), Qt::white), "LblA2");
  LblA2->setAccessibleDescription(QStringLiteral("答え"));
  ComB[0] = Named(toolkit::MakeButton(FraB, In(FraB, 360, 1380, 1755, 495),
                                      QStringLiteral("正解だった"), PGothic(12, true), kCream),
                  "ComB(0)");
  ComB[1] = Named(toolkit::MakeButton(FraB, In(FraB, 2220, 1380, 1815, 495),
                                      QStringLiteral("不正解だった"), PGothic(12, true), kCream),
                  "ComB(1)");
  // Hidden explicitly, so that showing the panel does not bring the frame up with it, and so that
  // isHidden in Show is true before the first answer.
  FraB->hide();
  hide();

  connect(ComA, &QPushButton::clicked, this, &EasyCourse::ComA_Click);
  for (int index = 0; index < 2; ++index) {
    connect(ComB[index], &QPushButton::clicked, this, [this, index] { ComB_Click(index); });
  }
}

void EasyCourse::Start() {
  show();
  Show(course_.Start());
}

void EasyCourse::ComA_Click() { Show(course_.ShowAnswer()); }

// Button 0 grades the answer as right, button 1 as wrong.
void EasyCourse::ComB_Click(int index) { Show(course_.Grade(index == 0)); }

void EasyCourse::GoOnWithoutTheQuestion() { Show(course_.GoOnWithoutTheQuestion()); }

void EasyCourse::Show(const SelfGradedCourse::Step& step) {
  if (step.beep) toolkit::Beep();
  // Leaves before any label is touched, as there is no new question to draw; the window then
  // returns to the selection. A beep asked for by the same step has already sounded.
  if (step.noQuestionLeft) {
    emit noQuestionLeft();
    return;
  }
  const SelfGradedCourse::View& shown = course_.Shown();
  LblTit2->setText(
      QString::fromUtf8(shown.title.data(), static_cast<qsizetype>(shown.title.size())));
  LblQ2->setText(QString::fromStdString(shown.question));
  // The question and lamp are described on the button because the focus rests there, where a
  // screen reader picks them up.
  ComA->setAccessibleDescription(QuestionDescription(shown.question, shown.lamp));
  LblA2->setText(QString::fromStdString(shown.answer));
  Label1_7->setVisible(shown.askLine);
  // Must be read before setVisible below changes it. A redraw with the answer already out gives
  // false, so the answer is not announced twice.
  const bool revealing = shown.answerShown && FraB->isHidden();
  // After a verdict the focus goes to 回答, for the next question. Left on the verdict's button as
  // the frame hides, it would pass on to コースセレクト, which the learner's next Space would
  // press.
  if (!shown.answerShown && FraB->isAncestorOf(QApplication::focusWidget())) ComA->setFocus();
  FraB->setVisible(shown.answerShown);
  // Said at once: the focus stays on 回答, which the frame covers.
  if (revealing) {
    context_.announcer.Say(QStringLiteral("答え　") + QString::fromStdString(shown.answer));
  }
  emit lampShown(shown.lamp);
  SpeakShown(context_, step.spoken);
}
