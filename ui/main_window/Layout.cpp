// The window's controls at their places, its panels' among them. Siblings are made from the bottom
// of the stacking order to the top, since each new sibling lies above those made before it.

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include "ui/main_window/CourseSelection.h"
#include "ui/main_window/EasyCourse.h"
#include "ui/main_window/FomVokaro2.h"
#include "ui/main_window/NormalCourse.h"
#include "ui/main_window/PanelLayout.h"
#include "ui/toolkit/ClickArea.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Font.h"
#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/Program.h"

namespace {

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

  ui_.ImgCeacret = new toolkit::ClickArea(client);
  ui_.ImgCeacret->setGeometry(TwipsRect(120, 6660, 795, 315));

  // The panels lie on one another in this order, the normal course's on top.
  selection_ = new CourseSelection(client, ui_, this);
  easy_ = new EasyCourse(client, m_, drill_, generator_, ui_, this);
  normal_ = new NormalCourse(client, m_, drill_, generator_, ui_, this);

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

void FomVokaro2::BuildMenus() {
  ui_.MnuF = menuBar()->addMenu(QStringLiteral("ファイル"));
  ui_.MnuBook = ui_.MnuF->addMenu(QStringLiteral("単語帳"));
  ui_.MnuEnd = ui_.MnuF->addAction(QStringLiteral("終了"));
  ui_.MnuReSet = ui_.MnuF->addAction(QStringLiteral("記録リセット"));
  ui_.MnuOp = menuBar()->addMenu(QStringLiteral("オプション"));
  ui_.MnuDoc = ui_.MnuOp->addAction(QStringLiteral("辞書編集"));
  ui_.MnuSpeak = ui_.MnuOp->addAction(QStringLiteral("英単語を発音する"));
  ui_.MnuSpeak->setCheckable(true);
  ui_.MnuRireki = ui_.MnuOp->addAction(QStringLiteral("学習の記録"));
  // The tip tells why the item is disabled, when it is.
  ui_.MnuOp->setToolTipsVisible(true);
  ui_.MnuVer = menuBar()->addAction(QStringLiteral("Ｖｅｒ情報"));
}
