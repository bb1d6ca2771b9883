// The self-graded course, modes 3 and 4.

#include <QFrame>
#include <QLabel>

#include "drill/States.h"
#include "ui/main_window/FomVokaro2.h"
#include "ui/toolkit/Sound.h"

void FomVokaro2::StartEasyCourse() {
  if (!PickNextQuestion()) return;
  ui_.LblQ2->setText(QString::fromStdString(Question()));
  ui_.FraB->hide();
  // Once hidden, the line stays away for the rest of the run, in mode 3 as well.
  if (m_.Mode == 4) ui_.Label1[7]->hide();
  ui_.PicFrEagy->show();
  ShowLamp();
  PronounceQuestion();
}

void FomVokaro2::ComA_Click() {
  ui_.LblA2->setText(QString::fromStdString(Answer()));
  ui_.FraB->show();
  PronounceAnswer();
}

void FomVokaro2::ComB_Click(int index) {
  toolkit::Beep();
  if (index == 0) {
    GradeRight(m_);
  } else {
    GradeWrong(m_);
  }
  // The verdict counts even when it was the last word the editor had left.
  CountQuestion(m_);
  NextEasyQuestion();
}

void FomVokaro2::NextEasyQuestion() {
  if (!PickNextQuestion()) return;
  ui_.LblQ2->setText(QString::fromStdString(Question()));
  ui_.FraB->hide();
  ShowLamp();
  PronounceQuestion();
}
