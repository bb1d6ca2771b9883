#include "ui/main_window/NormalCourse.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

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

namespace {

constexpr int kTickMilliseconds = 100;

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

NormalCourse::NormalCourse(QWidget* client, const CourseContext& context)
    : QFrame(client), context_(context), course_(context.drill, context.spellings) {
  Named(this, "PicFrNomal");
  setAccessibleName(QStringLiteral("ノーマルコース"));
  toolkit::StylePanel(this, toolkit::TwipsRect(960, 1680, 8055, 5775), kPanelGreen, true);
  Named(toolkit::MakeLabel(this, TextAt(this, 0, 0), QStringLiteral("ノーマルコース"),
                           PGothic(14.25, true), kYellow),
        "Label1(4)");
  LblQ1 = Named(MakeTextPlate(this, In(this, 540, 960, 4815, 495), kWindowGreen), "LblQ1");
  LblQ1->setAccessibleDescription(QStringLiteral("問題"));
  Label1_6 = Named(toolkit::MakeLabel(this, TextAt(this, 600, 1920), Q(course_.Shown().prompt),
                                      PGothic(14.25, true), kYellow),
                   "Label1(6)");
  LblTit1 =
      Named(toolkit::MakeLabel(this, In(this, 2460, 240, 2775, 495), {}, PGothic(21.75), kRed),
            "LblTit1");
  TxtA1 =
      Named(toolkit::MakeTextBox(this, In(this, 540, 3420, 3675, 615), PGothic(20.25)), "TxtA1");
  // The box is named by the line above it, whatever that says: the request, or 正解は.
  Label1_6->setBuddy(TxtA1);
  ComH1 = Named(toolkit::MakeButton(this, In(this, 4320, 3420, 1695, 615), QStringLiteral("決定"),
                                    PGothic(18), kCream),
                "ComH1");
  ComH2[0] = Named(toolkit::MakeButton(this, In(this, 6060, 3660, 1095, 375),
                                       QStringLiteral("パス"), PGothic(18), kCream),
                   "ComH2(0)");

  PicNextQ =
      Named(toolkit::MakePanel(this, In(this, 4140, 2760, 3555, 1815), kPanelGreen), "PicNextQ");
  PicNextQ->setAccessibleName(QStringLiteral("パスした問題"));
  ComH2[1] = Named(toolkit::MakeButton(PicNextQ, toolkit::TwipsRect(300, 660, 1935, 555),
                                       QStringLiteral("次の問題"), PGothic(18), kCream),
                   "ComH2(1)");
  PicNextQ->hide();

  ComHint = Named(new QPushButton(this), "ComHint");
  ComHint->setIcon(toolkit::SvgIcon(QStringLiteral(":/art/hint.svg")));
  ComHint->setIconSize(QSize(48, 48));
  ComHint->setGeometry(In(this, 4320, 1620, 855, 855));
  ComHint->setAccessibleName(QStringLiteral("ヒント"));
  ComHint->setAccessibleDescription(
      QStringLiteral("答えの最初の1文字を入力欄に入れます。もう一度押すと最初の2文字。"));
  // As the panel reads, from the top: the hint above the box, the box, and the buttons beside and
  // below it; then 次の問題, which stands over them once passed.
  toolkit::ChainTabOrder({ComHint, TxtA1, ComH1, ComH2[0], ComH2[1]});
  hide();

  TimA = Named(new QTimer(this), "TimA");

  TxtA1->installEventFilter(this);
  connect(ComH1, &QPushButton::clicked, this, &NormalCourse::ComH1_Click);
  connect(ComHint, &QPushButton::clicked, this, &NormalCourse::ComHint_Click);
  connect(TimA, &QTimer::timeout, this, &NormalCourse::TimA_Timer);
  for (int index = 0; index < 2; ++index) {
    connect(ComH2[index], &QPushButton::clicked, this, [this, index] { ComH2_Click(index); });
  }
}

bool NormalCourse::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TxtA1 && event->type() == QEvent::KeyPress) {
    TxtA1_KeyPress(static_cast<const QKeyEvent*>(event));
  }
  return QFrame::eventFilter(watched, event);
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
  const Judging judging = context_.choices.variants ? Judging::Variants : Judging::Exact;
  Show(course_.Submit(TxtA1->text().toStdString(), judging));
}

void NormalCourse::TimA_Timer() { Show(course_.Tick()); }

void NormalCourse::ComHint_Click() { Show(course_.Hint()); }

void NormalCourse::ComH2_Click(int index) {
  Show(index == 0 ? course_.Pass() : course_.NextAfterPass());
}

void NormalCourse::Start() {
  // Only this course makes sounds. They load while the learner reads the first question, so that
  // the first answer sounds at once.
  toolkit::PrepareSound(QString::fromStdString(context_.soundDir + "a"));
  toolkit::PrepareSound(QString::fromStdString(context_.soundDir + "a2"));
  show();
  Show(course_.Start());
}

void NormalCourse::Leave() { Show(course_.Leave()); }

void NormalCourse::GoOnWithoutTheQuestion() { Show(course_.GoOnWithoutTheQuestion()); }

bool NormalCourse::ShowPrompt(const TypedCourse::View& shown) {
  const bool explaining = !shown.explanation.empty();
  const QString text = explaining ? QString::fromStdString(shown.explanation) : Q(shown.prompt);
  if (Label1_6->text() == text) return false;
  Label1_6->setText(text);
  Label1_6->setWordWrap(explaining);
  if (!explaining) {
    Label1_6->adjustSize();
    return false;
  }
  // An explanation takes the room the prompt has beside the hint button and above the box, on as
  // many lines as it needs, so that it never runs under the button.
  constexpr int kGap = 4;
  Label1_6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1_6->resize(ComHint->x() - kGap - Label1_6->x(), TxtA1->y() - Label1_6->y());
  return true;
}

void NormalCourse::Show(const TypedCourse::Step& step) {
  const TypedCourse::View& shown = course_.Shown();
  LblTit1->setText(Q(shown.title));
  const bool explained = ShowPrompt(shown);
  const bool passing = shown.passed && PicNextQ->isHidden();
  PicNextQ->setVisible(shown.passed);
  ComHint->setVisible(shown.hintButton);
  if (step.newQuestion) {
    LblQ1->setText(QString::fromStdString(shown.question));
    TxtA1->setAccessibleDescription(QuestionDescription(shown.question, shown.lamp));
  }
  if (step.boxText) TxtA1->setText(QString::fromStdString(*step.boxText));
  if (step.focusBox) TxtA1->setFocus();
  // The answer a pass puts in the box is said at once: the focus is on パス, not in the box.
  if (passing) context_.announcer.Say(Label1_6->text() + QStringLiteral("　") + TxtA1->text());

  switch (step.timer) {
    case TypedCourse::Timer::Start:
      TimA->start(kTickMilliseconds);
      break;
    case TypedCourse::Timer::Stop:
      TimA->stop();
      break;
    case TypedCourse::Timer::Unchanged:
      break;
  }
  if (step.sound != TypedCourse::Verdict::None) {
    const char* name = step.sound == TypedCourse::Verdict::Right ? "a" : "a2";
    toolkit::PlaySoundAsync(QString::fromStdString(context_.soundDir + name));
  }
  const QString explanation = QString::fromStdString(shown.explanation);
  // An explanation that comes while the wrong picture is on show already is said alone: the
  // window says one with the picture as it comes.
  if (explained && wrongShown_) context_.announcer.Say(explanation);
  wrongShown_ = shown.wrongPicture;
  emit verdictShown(shown.rightPicture, shown.wrongPicture, explanation);
  if (step.newQuestion) emit lampShown(shown.lamp);
  SpeakShown(context_, step.spoken);
  if (step.noQuestionLeft) emit noQuestionLeft();
}
