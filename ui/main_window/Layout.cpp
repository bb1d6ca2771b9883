// The window's controls at their places. Siblings are made from the bottom of the stacking order
// to the top, since each new sibling lies above those made before it.

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "ui/main_window/FomVokaro2.h"
#include "ui/toolkit/ClickArea.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Font.h"
#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/Program.h"

namespace {

using toolkit::PGothic;
using toolkit::TwipsRect;

const QColor kWindowGreen(134, 162, 147);
const QColor kPanelGreen(105, 150, 132);
const QColor kCream(233, 232, 190);
const QColor kHeadingCream(255, 255, 192);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kPercentGrey(64, 64, 64);

constexpr QSize kClientArea(639, 471);

// A rectangle in twips within a panel. Inside a bordered panel the children are placed within
// the border, so the border never covers them.
QRect In(const QFrame* panel, int left, int top, int width, int height) {
  const int border = panel->frameWidth();
  return TwipsRect(left, top, width, height).translated(border, border);
}

// The place of a label that takes the size of its caption.
QRect TextAt(const QFrame* panel, int left, int top) { return In(panel, left, top, 0, 0); }

QColor SystemColour(QPalette::ColorRole role) { return QApplication::palette().color(role); }

// A label showing a question or an answer: opaque, framed by a single line.
QLabel* MakeTextPlate(QFrame* panel, QRect geometry, QColor background) {
  QLabel* label =
      toolkit::MakeLabel(panel, geometry, {}, PGothic(20.25, true), SystemColour(QPalette::Text));
  toolkit::MakeOpaque(label, background, true);
  return label;
}

}  // namespace

void FomVokaro2::BuildLayout() {
  setWindowTitle(QStringLiteral("Vokaroマスター"));
  setWindowIcon(toolkit::ProgramIcon());

  auto* client = new QWidget(this);
  toolkit::SetBackground(client, kWindowGreen);
  setCentralWidget(client);

  ui_.ImgCeacret = new toolkit::ClickArea(client);
  ui_.ImgCeacret->setGeometry(TwipsRect(120, 6660, 795, 315));

  ui_.PicFrKose = toolkit::MakePanel(client, TwipsRect(360, 780, 8055, 5775), kPanelGreen);
  ui_.PicFrEagy = toolkit::MakePanel(client, TwipsRect(2520, 0, 8055, 5775), kPanelGreen, true);
  ui_.PicFrNomal = toolkit::MakePanel(client, TwipsRect(960, 1680, 8055, 5775), kPanelGreen, true);
  BuildCourseSelection();
  BuildNormalCourse();
  BuildEasyCourse();
  ui_.PicFrNomal->hide();
  ui_.PicFrEagy->hide();

  ui_.TimA = new QTimer(this);

  for (int state = 0; state < 5; ++state) {
    ui_.PicP[state] = toolkit::MakePicture(client, TwipsRect(6780, 2280, 900, 375),
                                           QStringLiteral(":/art/lamp%1.svg").arg(state));
    ui_.PicP[state]->hide();
  }

  ui_.ComR =
      toolkit::MakeButton(client, TwipsRect(6180, 60, 2115, 375), QStringLiteral("コースセレクト"),
                          PGothic(12), QColor(255, 192, 128));
  ui_.ComR->hide();

  ui_.PicOruno[0] = toolkit::MakePicture(client, TwipsRect(5040, 5220, 2955, 2955),
                                         QStringLiteral(":/art/right.svg"));
  ui_.PicOruno[1] = toolkit::MakePicture(client, TwipsRect(4980, 5160, 2955, 2955),
                                         QStringLiteral(":/art/wrong.svg"));
  ui_.PicOruno[0]->hide();
  ui_.PicOruno[1]->hide();

  BuildMenus();
  resize(kClientArea.width(), kClientArea.height() + menuBar()->sizeHint().height());
}

void FomVokaro2::BuildCourseSelection() {
  QFrame* panel = ui_.PicFrKose;
  const auto heading = [panel](int left, int top, const char* text) {
    return toolkit::MakeLabel(panel, TextAt(panel, left, top), QString::fromUtf8(text),
                              PGothic(12, true), kHeadingCream);
  };
  ui_.Label1[0] =
      toolkit::MakeLabel(panel, TextAt(panel, 780, 360), QStringLiteral("コースセレクト"),
                         PGothic(14.25, true), kYellow);
  ui_.Label1[1] = heading(360, 900, "ノーマルコース");
  ui_.Label1[2] = heading(240, 2700, "イージーコース");
  ui_.Label1[3] = heading(5220, 780, "習得度");

  const int scoreTops[] = {0, 1320, 2100, 3120, 3780};
  for (int mode = 1; mode <= 4; ++mode) {
    ui_.LblP[mode] = toolkit::MakeLabel(panel, In(panel, 4380, scoreTops[mode], 1275, 375), {},
                                        PGothic(15.75, true), SystemColour(QPalette::ButtonText));
    ui_.LblP[mode]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  const QColor white(255, 255, 255);
  ui_.Label1[8] = toolkit::MakeLabel(panel, TextAt(panel, 1020, 4680), QStringLiteral("総質問回数"),
                                     PGothic(12, true), white);
  ui_.LblP[0] =
      toolkit::MakeLabel(panel, In(panel, 2700, 4620, 1035, 375), {}, PGothic(15.75, true), white);
  ui_.LblP[0]->setAlignment(Qt::AlignCenter);
  ui_.Label1[9] = toolkit::MakeLabel(panel, TextAt(panel, 3840, 4680), QStringLiteral("回"),
                                     PGothic(12, true), white);

  const int percentTops[] = {1380, 2160, 3180, 3840};
  for (int row = 0; row < 4; ++row) {
    ui_.Label1[10 + row] =
        toolkit::MakeLabel(panel, TextAt(panel, 5880, percentTops[row]), QStringLiteral("％"),
                           PGothic(12, true), kPercentGrey);
  }

  ui_.ComS[1] =
      toolkit::MakeButton(panel, In(panel, 780, 1320, 3015, 375), QStringLiteral("英　→　和　入力"),
                          PGothic(9.75, false, true), QColor(192, 192, 192));
  ui_.ComS[1]->setToolTip(QStringLiteral("決まった和訳を入力しないと正解になりません。"));
  const int courseTops[] = {0, 0, 1980, 3000, 3660};
  const char* const courseCaptions[] = {nullptr, nullptr, "和　→　英　入力", "英　→　和　口答",
                                        "和　→　英　口答"};
  for (int mode = 2; mode <= 4; ++mode) {
    ui_.ComS[mode] =
        toolkit::MakeButton(panel, In(panel, 780, courseTops[mode], 3615, 495),
                            QString::fromUtf8(courseCaptions[mode]), PGothic(12, true), kCream);
  }
}

void FomVokaro2::BuildNormalCourse() {
  QFrame* panel = ui_.PicFrNomal;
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
  ui_.ComH2[1] = toolkit::MakeButton(ui_.PicNextQ, TwipsRect(300, 660, 1935, 555),
                                     QStringLiteral("次の問題"), PGothic(18), kCream);
  ui_.PicNextQ->hide();

  ui_.ComHint = new QPushButton(panel);
  ui_.ComHint->setIcon(toolkit::SvgIcon(QStringLiteral(":/art/hint.svg")));
  ui_.ComHint->setIconSize(QSize(48, 48));
  ui_.ComHint->setGeometry(In(panel, 4320, 1620, 855, 855));
}

void FomVokaro2::BuildEasyCourse() {
  QFrame* panel = ui_.PicFrEagy;
  ui_.Label1[5] = toolkit::MakeLabel(panel, TextAt(panel, 0, 0), QStringLiteral("イージーコース"),
                                     PGothic(14.25, true), kYellow);
  ui_.LblTit2 =
      toolkit::MakeLabel(panel, In(panel, 2220, 420, 2775, 495), {}, PGothic(21.75), kRed);
  ui_.LblQ2 = MakeTextPlate(panel, In(panel, 600, 1260, 4635, 495), kWindowGreen);
  ui_.ComA = toolkit::MakeButton(panel, In(panel, 2160, 2940, 1695, 615), QStringLiteral("回答"),
                                 PGothic(18), kCream);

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
}

void FomVokaro2::BuildMenus() {
  ui_.MnuF = menuBar()->addMenu(QStringLiteral("ファイル"));
  ui_.MnuEnd = ui_.MnuF->addAction(QStringLiteral("終了"));
  ui_.MnuReSet = ui_.MnuF->addAction(QStringLiteral("記録リセット"));
  ui_.MnuOp = menuBar()->addMenu(QStringLiteral("オプション"));
  ui_.MnuDoc = ui_.MnuOp->addAction(QStringLiteral("辞書編集"));
  ui_.MnuSpeak = ui_.MnuOp->addAction(QStringLiteral("英単語を発音する"));
  ui_.MnuSpeak->setCheckable(true);
  // The tip tells why the item is disabled, when it is.
  ui_.MnuOp->setToolTipsVisible(true);
  ui_.MnuVer = menuBar()->addAction(QStringLiteral("Ｖｅｒ情報"));
}
