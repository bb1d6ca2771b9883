// The typed-answer course, modes 1 and 2.

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/Entries.h"
#include "drill/States.h"
#include "ui/main_window/FomVokaro2.h"
#include "ui/toolkit/Sound.h"

namespace {

constexpr std::int16_t kJudgedRight = 1;
constexpr std::int16_t kJudgedWrong = 2;
constexpr int kTickMilliseconds = 100;
// A right answer is graded and replaced at this tick; the feedback ends after the last one.
constexpr std::int16_t kGradingTick = 5;
constexpr std::int16_t kLastTick = 10;

// SoundDir holds the folder in UTF-8, as the core names files on every system; Qt's decodeName
// would take it in Windows' legacy code page.
QString SoundFile(const ModVokaro2& m, const char* name) {
  return QString::fromStdString(m.SoundDir + name);
}

}  // namespace

bool FomVokaro2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_.TxtA1 && event->type() == QEvent::KeyPress) {
    TxtA1_KeyPress(static_cast<const QKeyEvent*>(event));
  }
  return QMainWindow::eventFilter(watched, event);
}

void FomVokaro2::TxtA1_KeyPress(const QKeyEvent* key) {
  // The answer goes in where the key gives the character 13: Return or Enter alone or with Shift.
  // With Ctrl it gives a line feed, with Alt no character at all.
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  const Qt::KeyboardModifiers chord =
      key->modifiers() & ~Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::KeypadModifier);
  if (enter && chord == Qt::NoModifier) ComH1_Click();
}

void FomVokaro2::ComH1_Click() {
  // The expected answer went through code page 932 when it was read or registered, so the typed
  // text must too: an input method's 〜 (U+301C) then equals the stored ～ (U+FF5E).
  const StorableText typed = ToStorable(ui_.TxtA1->text().toStdString());
  const bool right = typed.text && *typed.text == Answer();
  Judge[0] = right ? kJudgedRight : kJudgedWrong;
  ui_.TimA->start(kTickMilliseconds);
  if (right) CountQuestion(m_);
}

void FomVokaro2::TimA_Timer() {
  if (Judge[0] == kJudgedRight) {
    ui_.PicOruno[0]->show();
    if (Judge[1] == 0) toolkit::PlaySoundAsync(SoundFile(m_, "a"));
  }
  if (Judge[0] == kJudgedWrong) {
    ui_.PicOruno[1]->show();
    if (Judge[1] == 0) toolkit::PlaySoundAsync(SoundFile(m_, "a2"));
  }
  ++Judge[1];
  if (Judge[1] == kGradingTick && Judge[0] == kJudgedRight) {
    GradeByHints();
    // Past the sound, the word of a right answer sounds on its own, over the next question.
    PronounceAnswer();
    NextNormalQuestion();
  }
  if (Judge[1] > kLastTick) StopFeedback();
}

void FomVokaro2::GradeByHints() {
  if (m_.HintCount == 0) GradeRight(m_);
  if (m_.HintCount == 2) GradeWrong(m_);
}

void FomVokaro2::EndFeedback() {
  if (!ui_.TimA->isActive()) return;
  if (Judge[0] == kJudgedRight && Judge[1] < kGradingTick) GradeByHints();
  StopFeedback();
}

void FomVokaro2::StopFeedback() {
  Judge[1] = 0;
  for (QLabel* picture : ui_.PicOruno) picture->hide();
  ui_.TimA->stop();
}

void FomVokaro2::ComHint_Click() {
  if (m_.HintCount == 0) {
    m_.HintCount = 1;
  } else if (m_.HintCount == 1) {
    m_.HintCount = 2;
    ui_.ComHint->hide();
  }
  ui_.TxtA1->setText(QString::fromStdString(Answer()).left(m_.HintCount));
  ui_.TxtA1->setFocus();
}

void FomVokaro2::ComH2_Click(int index) {
  if (index == 0) {
    ui_.PicNextQ->show();
    ui_.Label1[6]->setText(QStringLiteral("正解は"));
    ui_.TxtA1->setText(QString::fromStdString(Answer()));
    ui_.Label1[6]->adjustSize();
    PronounceAnswer();
    CountQuestion(m_);
  } else {
    LeavePassedAnswer();
    GradeWrong(m_);
    NextNormalQuestion();
  }
}

void FomVokaro2::LeavePassedAnswer() {
  ui_.PicNextQ->hide();
  ui_.Label1[6]->setText(QStringLiteral("訳を入力してください？"));
  ui_.Label1[6]->adjustSize();
}

void FomVokaro2::StartNormalCourse() {
  // Only this course makes sounds. They load while the learner reads the first question, so that
  // the first answer sounds at once.
  toolkit::PrepareSound(SoundFile(m_, "a"));
  toolkit::PrepareSound(SoundFile(m_, "a2"));
  NextNormalQuestion();
}

void FomVokaro2::NextNormalQuestion() {
  if (!PickNextQuestion()) return;
  ui_.LblQ1->setText(QString::fromStdString(Question()));
  ui_.TxtA1->clear();
  ui_.PicFrNomal->show();
  ui_.TxtA1->setFocus();
  ShowLamp();
  PronounceQuestion();
}
