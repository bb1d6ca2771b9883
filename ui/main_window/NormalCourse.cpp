#include "ui/main_window/NormalCourse.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/tables/Entries.h"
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

NormalCourse::NormalCourse(QWidget* client, ModVokaro2& m, DrillState& drill, Generator& generator,
                           MainWindowControls& ui, QObject* parent)
    : Course(m, drill, generator, ui, parent) {
  QFrame* panel = ui_.PicFrNomal =
      toolkit::MakePanel(client, toolkit::TwipsRect(960, 1680, 8055, 5775), kPanelGreen, true);
  ui_.Label1[4] = toolkit::MakeLabel(panel, TextAt(panel, 0, 0), QStringLiteral("ノーマルコース"),
                                     PGothic(14.25, true), kYellow);
  ui_.LblQ1 = MakeTextPlate(panel, In(panel, 540, 960, 4815, 495), kWindowGreen);
  ui_.Label1[6] =
      toolkit::MakeLabel(panel, TextAt(panel, 600, 1920), QStringLiteral("訳を入力してください？"),
                         PGothic(14.25, true), kYellow);
  ui_.LblTit1 =
      toolkit::MakeLabel(panel, In(panel, 2460, 240, 2775, 495), {}, PGothic(21.75), kRed);
  ui_.TxtA1 = toolkit::MakeTextBox(panel, In(panel, 540, 3420, 3675, 615), PGothic(20.25));
  ui_.ComH1 = toolkit::MakeButton(panel, In(panel, 4320, 3420, 1695, 615), QStringLiteral("決定"),
                                  PGothic(18), kCream);
  ui_.ComH2[0] = toolkit::MakeButton(panel, In(panel, 6060, 3660, 1095, 375),
                                     QStringLiteral("パス"), PGothic(18), kCream);

  ui_.PicNextQ = toolkit::MakePanel(panel, In(panel, 4140, 2760, 3555, 1815), kPanelGreen);
  ui_.ComH2[1] = toolkit::MakeButton(ui_.PicNextQ, toolkit::TwipsRect(300, 660, 1935, 555),
                                     QStringLiteral("次の問題"), PGothic(18), kCream);
  ui_.PicNextQ->hide();

  ui_.ComHint = new QPushButton(panel);
  ui_.ComHint->setIcon(toolkit::SvgIcon(QStringLiteral(":/art/hint.svg")));
  ui_.ComHint->setIconSize(QSize(48, 48));
  ui_.ComHint->setGeometry(In(panel, 4320, 1620, 855, 855));
  panel->hide();

  ui_.TimA = new QTimer(this);

  ui_.TxtA1->installEventFilter(this);
  connect(ui_.ComH1, &QPushButton::clicked, this, &NormalCourse::ComH1_Click);
  connect(ui_.ComHint, &QPushButton::clicked, this, &NormalCourse::ComHint_Click);
  connect(ui_.TimA, &QTimer::timeout, this, &NormalCourse::TimA_Timer);
  for (int index = 0; index < 2; ++index) {
    connect(ui_.ComH2[index], &QPushButton::clicked, this, [this, index] { ComH2_Click(index); });
  }
}

bool NormalCourse::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_.TxtA1 && event->type() == QEvent::KeyPress) {
    TxtA1_KeyPress(static_cast<const QKeyEvent*>(event));
  }
  return Course::eventFilter(watched, event);
}

void NormalCourse::TxtA1_KeyPress(const QKeyEvent* key) {
  // The answer goes in where the key gives the character 13: Return or Enter alone or with Shift.
  // With Ctrl it gives a line feed, with Alt no character at all.
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  const Qt::KeyboardModifiers chord =
      key->modifiers() & ~Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::KeypadModifier);
  if (enter && chord == Qt::NoModifier) ComH1_Click();
}

void NormalCourse::ComH1_Click() {
  // The expected answer went through code page 932 when it was read or registered, so the typed
  // text must too: an input method's 〜 (U+301C) then equals the stored ～ (U+FF5E).
  const StorableText typed = ToStorable(ui_.TxtA1->text().toStdString());
  const bool right = typed.text && *typed.text == Answer();
  Judge[0] = right ? kJudgedRight : kJudgedWrong;
  ui_.TimA->start(kTickMilliseconds);
  if (right) CountQuestion(m_, drill_);
}

void NormalCourse::TimA_Timer() {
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
    NextQuestion();
  }
  if (Judge[1] > kLastTick) StopFeedback();
}

void NormalCourse::GradeByHints() {
  if (drill_.HintCount == 0) GradeRight(m_, drill_);
  if (drill_.HintCount == 2) GradeWrong(m_, drill_);
}

void NormalCourse::EndFeedback() {
  if (!ui_.TimA->isActive()) return;
  if (Judge[0] == kJudgedRight && Judge[1] < kGradingTick) GradeByHints();
  StopFeedback();
}

void NormalCourse::StopFeedback() {
  Judge[1] = 0;
  for (QLabel* picture : ui_.PicOruno) picture->hide();
  ui_.TimA->stop();
}

void NormalCourse::ComHint_Click() {
  if (drill_.HintCount == 0) {
    drill_.HintCount = 1;
  } else if (drill_.HintCount == 1) {
    drill_.HintCount = 2;
    ui_.ComHint->hide();
  }
  ui_.TxtA1->setText(QString::fromStdString(Answer()).left(drill_.HintCount));
  ui_.TxtA1->setFocus();
}

void NormalCourse::ComH2_Click(int index) {
  if (index == 0) {
    ui_.PicNextQ->show();
    ui_.Label1[6]->setText(QStringLiteral("正解は"));
    ui_.TxtA1->setText(QString::fromStdString(Answer()));
    ui_.Label1[6]->adjustSize();
    PronounceAnswer();
    CountQuestion(m_, drill_);
  } else {
    LeavePassedAnswer();
    GradeWrong(m_, drill_);
    NextQuestion();
  }
}

void NormalCourse::LeavePassedAnswer() {
  ui_.PicNextQ->hide();
  ui_.Label1[6]->setText(QStringLiteral("訳を入力してください？"));
  ui_.Label1[6]->adjustSize();
}

void NormalCourse::Start() {
  ui_.LblTit1->setText(Title());
  // Only this course makes sounds. They load while the learner reads the first question, so that
  // the first answer sounds at once.
  toolkit::PrepareSound(SoundFile(m_, "a"));
  toolkit::PrepareSound(SoundFile(m_, "a2"));
  NextQuestion();
}

void NormalCourse::GoOnWithoutTheQuestion() {
  StopFeedback();
  LeavePassedAnswer();
  NextQuestion();
}

void NormalCourse::NextQuestion() {
  if (!PickNextQuestion()) return;
  ui_.LblQ1->setText(QString::fromStdString(Question()));
  ui_.TxtA1->clear();
  ui_.PicFrNomal->show();
  ui_.TxtA1->setFocus();
  ShowLamp();
  PronounceQuestion();
}
