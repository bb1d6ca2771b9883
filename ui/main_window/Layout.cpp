// The window's controls at their places, its panels' among them. Siblings are made from the bottom
// of the stacking order to the top, since each new sibling lies above those made before it.

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "ui/main_window/CourseContext.h"
#include "ui/main_window/CourseSelection.h"
#include "ui/main_window/EasyCourse.h"
#include "ui/main_window/FomVokaro2.h"
#include "ui/main_window/NormalCourse.h"
#include "ui/main_window/PanelLayout.h"
#include "ui/main_window/ReaderTexts.h"
#include "ui/toolkit/Announcer.h"
#include "ui/toolkit/ClickArea.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Font.h"
#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/Program.h"

using namespace core;
using namespace drill;

namespace {

using toolkit::Named;
using toolkit::PGothic;
using toolkit::TwipsRect;

constexpr QSize kClientArea(639, 471);

}  // namespace

void FomVokaro2::BuildLayout() {
  ShowTitle();
  setWindowIcon(toolkit::ProgramIcon());

  auto* client = new QWidget(this);
  toolkit::SetBackground(client, panel_layout::kWindowGreen);
  setCentralWidget(client);

  ImgCeacret = Named(new toolkit::ClickArea(client), "ImgCeacret");
  ImgCeacret->setGeometry(TwipsRect(120, 6660, 795, 315));
  // Unmarked to the eye, but not kept from a reader: a learner who cannot see the corner can still
  // have it clicked, as a reader clicks where an object lies.
  ImgCeacret->setAccessibleName(QStringLiteral("コントロールパネル"));
  ImgCeacret->setAccessibleDescription(
      QStringLiteral("起動時の設定を表示する「Vokaroコントロールパネル」を開きます。"));

  announcer_ = new toolkit::Announcer(this);
  // The panels lie on one another in this order, the normal course's on top.
  const CourseContext context{drill_, soundDir_, choices_, spellings_, *announcer_};
  selection_ = new CourseSelection(client);
  easy_ = new EasyCourse(client, context);
  normal_ = new NormalCourse(client, context);

  for (int state = 0; state < 5; ++state) {
    PicP[state] = toolkit::MakePicture(client, TwipsRect(6780, 2280, 900, 375),
                                       QStringLiteral(":/art/lamp%1.svg").arg(state));
    PicP[state]->setObjectName(QStringLiteral("PicP(%1)").arg(state));
    PicP[state]->setAccessibleName(LampName(static_cast<std::int16_t>(state)));
    PicP[state]->setAccessibleDescription(QStringLiteral("問題の単語の習得度"));
    PicP[state]->hide();
  }

  ComR = Named(
      toolkit::MakeButton(client, TwipsRect(6180, 60, 2115, 375), QStringLiteral("コースセレクト"),
                          PGothic(12), QColor(255, 192, 128)),
      "ComR");
  ComR->hide();

  PicOruno[0] = Named(toolkit::MakePicture(client, TwipsRect(5040, 5220, 2955, 2955),
                                           QStringLiteral(":/art/right.svg")),
                      "PicOruno(0)");
  PicOruno[1] = Named(toolkit::MakePicture(client, TwipsRect(4980, 5160, 2955, 2955),
                                           QStringLiteral(":/art/wrong.svg")),
                      "PicOruno(1)");
  // In the words the pictures show: "OK", over "NEXT Q"; a question mark over "mistake".
  PicOruno[0]->setAccessibleName(QStringLiteral("正解"));
  PicOruno[0]->setAccessibleDescription(QStringLiteral("次の問題へ"));
  PicOruno[1]->setAccessibleName(QStringLiteral("不正解"));
  PicOruno[0]->hide();
  PicOruno[1]->hide();

  BuildMenus();
  resize(kClientArea.width(), kClientArea.height() + menuBar()->sizeHint().height());
}

void FomVokaro2::BuildMenus() {
  QMenu* MnuF = Named(menuBar()->addMenu(QStringLiteral("ファイル")), "MnuF");
  MnuBook = Named(MnuF->addMenu(QStringLiteral("単語帳")), "MnuBook");
  MnuEnd = Named(MnuF->addAction(QStringLiteral("終了")), "MnuEnd");
  MnuReSet = Named(MnuF->addAction(QStringLiteral("記録リセット")), "MnuReSet");
  MnuOp = Named(menuBar()->addMenu(QStringLiteral("オプション")), "MnuOp");
  MnuDoc = Named(MnuOp->addAction(QStringLiteral("辞書編集")), "MnuDoc");
  MnuSpeak = Named(MnuOp->addAction(QStringLiteral("英単語を発音する")), "MnuSpeak");
  MnuSpeak->setCheckable(true);
  MnuYure = Named(MnuOp->addAction(QStringLiteral("表記のゆれを認める")), "MnuYure");
  MnuYure->setCheckable(true);
  MnuReview = Named(MnuOp->addAction(QStringLiteral("忘れかけた単語から出す")), "MnuReview");
  MnuReview->setCheckable(true);
  MnuRireki = Named(MnuOp->addAction(QStringLiteral("学習の記録")), "MnuRireki");
  // The tip tells why the item is disabled, when it is.
  MnuOp->setToolTipsVisible(true);
  MnuVer = Named(menuBar()->addAction(QStringLiteral("Ｖｅｒ情報")), "MnuVer");
}
