/*
 * Runs the course in which learners judge their own answers. Start opens the panel on a first
 * question, ComA_Click uncovers the answer, and ComB_Click records the verdict and moves on
 * through NextQuestion. FraB, holding the answer and the two verdict buttons, is hidden for each
 * new question and shown with its answer. When no question is left, PickNextQuestion has already
 * told the window, and the methods here just return.
 */
#include "ui/main_window/EasyCourse.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "drill/States.h"
#include "ui/main_window/PanelLayout.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Font.h"
#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/Sound.h"

using panel_layout::In;
using panel_layout::kCream;
using panel_layout::kPanelGreen;
using panel_layout::kRed;
using panel_layout::kWindowGreen;
using panel_layout::kYellow;
using panel_layout::MakeTextPlate;
using panel_layout::TextAt;
using toolkit::PGothic;

EasyCourse::EasyCourse(QWidget* client, ModVokaro2& m, DrillState& drill, Generator& generator,
                       MainWindowControls& ui, QObject* parent)
    : Course(m, drill, generator, ui, parent) {
  QFrame* panel = ui_.PicFrEagy =
      toolkit::MakePanel(client, toolkit::TwipsRect(2520, 0, 8055, 5775), kPanelGreen, true);
  ui_.Label1[5] = toolkit::MakeLabel(panel, TextAt(panel, 0, 0), QStringLiteral("イージーコース"),
                                     PGothic(14.25, true), kYellow);
  ui_.LblTit2 =
      toolkit::MakeLabel(panel, In(panel, 2220, 420, 2775, 495), {}, PGothic(21.75), kRed);
  ui_.LblQ2 = MakeTextPlate(panel, In(panel, 600, 1260, 4635, 495), kWindowGreen);
  ui_.ComA = toolkit::MakeButton(panel, In(panel, 2160, 2940, 1695, 615), QStringLiteral("回答"),
                                 PGothic(18), kCream);

  // Made after ComA and lying over it: ComA spans 2940 to 3555 downwards, FraB 1800 to 3675.
  // Showing FraB thus covers the answer button, and hiding it brings the button back.
  ui_.FraB = toolkit::MakePanel(panel, In(panel, 240, 1800, 6675, 1875), kPanelGreen);
  QFrame* frame = ui_.FraB;
  ui_.Label1[7] =
      toolkit::MakeLabel(frame, TextAt(frame, 360, 1020), QStringLiteral("回答がわかりましたか？"),
                         PGothic(14.25, true), kYellow);
  ui_.LblA2 = MakeTextPlate(frame, In(frame, 360, 300, 4335, 495), Qt::white);
  ui_.ComB[0] = toolkit::MakeButton(frame, In(frame, 360, 1380, 1755, 495),
                                    QStringLiteral("正解だった"), PGothic(12, true), kCream);
  ui_.ComB[1] = toolkit::MakeButton(frame, In(frame, 2220, 1380, 1815, 495),
                                    QStringLiteral("不正解だった"), PGothic(12, true), kCream);
  ui_.FraB->hide();
  panel->hide();

  connect(ui_.ComA, &QPushButton::clicked, this, &EasyCourse::ComA_Click);
  // Index 0 is the button for a right answer, 1 the one for a wrong answer, as ComB_Click reads
  // them.
  for (int index = 0; index < 2; ++index) {
    connect(ui_.ComB[index], &QPushButton::clicked, this, [this, index] { ComB_Click(index); });
  }
}

void EasyCourse::Start() {
  ui_.LblTit2->setText(Title());
  // Returning here leaves the panel unshown.
  if (!PickNextQuestion()) return;
  ui_.LblQ2->setText(QString::fromStdString(Question()));
  ui_.FraB->hide();
  // Once hidden, the line stays away for the rest of the run, in mode 3 as well.
  if (drill_.Mode == 4) ui_.Label1[7]->hide();
  ui_.PicFrEagy->show();
  ShowLamp();
  // Speaks in mode 3; in mode 4 the English word is the answer, so speaking waits for ComA_Click.
  PronounceQuestion();
}

void EasyCourse::ComA_Click() {
  ui_.LblA2->setText(QString::fromStdString(Answer()));
  ui_.FraB->show();
  PronounceAnswer();
}

// Grading and counting come before NextQuestion, which moves the drill on to another word.
void EasyCourse::ComB_Click(int index) {
  toolkit::Beep();
  if (index == 0) {
    GradeRight(m_, drill_);
  } else {
    GradeWrong(m_, drill_);
  }
  // The verdict counts even when it was the last word the editor had left.
  CountQuestion(m_, drill_);
  NextQuestion();
}

// Leaves the question on show without a verdict: it is neither graded nor counted.
void EasyCourse::GoOnWithoutTheQuestion() { NextQuestion(); }

// Unlike Start, this leaves the title and the panel as they are. With no question left, the old
// texts stay on show.
void EasyCourse::NextQuestion() {
  if (!PickNextQuestion()) return;
  ui_.LblQ2->setText(QString::fromStdString(Question()));
  ui_.FraB->hide();
  ShowLamp();
  PronounceQuestion();
}
