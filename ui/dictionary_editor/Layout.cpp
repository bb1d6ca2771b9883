// The editor's controls at their places, one build step per page. Siblings are made from the
// bottom of the stacking order to the top, since each new sibling lies above those made before.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/dictionary_editor/FomDoc.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Font.h"
#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/Program.h"

using namespace core;

namespace {

using toolkit::PGothic;
using toolkit::TwipsRect;

// Builds the editor's window from places given in twips. BuildWindow makes three panels, then each
// page step fills one and ties its buttons, by index, to a click handler of FomDoc. BuildWindow
// must run first: the pages take its panels as parents and pass its font to their buttons.
const QColor kWindowNavy(0, 0, 64);
const QColor kPageNavy(0, 0, 128);
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kPeach(255, 224, 192);

// Where an auto-size label starts; it takes the size of its caption.
QRect At(int left, int top) {
  return QRect(toolkit::TwipsToPixels(left), toolkit::TwipsToPixels(top), 0, 0);
}

// Functions, not constants like the colours, so that no font is made before the application object
// exists.
QFont Caption() { return PGothic(12, true); }
QFont BoxFont() { return PGothic(12); }

// Buttons keep the desktop's own face, not the navy their pages lend to their children.
QColor ButtonFace() { return QApplication::palette().color(QPalette::Button); }

// A label that shows learner's text, which must never be taken for markup.
QLabel* MakeTextLabel(QWidget* parent, QRect geometry, const QFont& font, QColor colour) {
  // Made empty; FomDoc sets the text later. Left to guess the format, QLabel would show a word
  // typed as <b>a</b> as a bold a.
  QLabel* label = toolkit::MakeLabel(parent, geometry, QString(), font, colour);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLabel* MakeCaption(QWidget* parent, int left, int top, const QString& text) {
  return toolkit::MakeLabel(parent, At(left, top), text, Caption(), kWhite);
}

}  // namespace

void FomDoc::BuildWindow() {
  setWindowTitle(QStringLiteral("辞書編集"));
  setWindowIcon(toolkit::ProgramIcon());
  setFont(PGothic(9));
  toolkit::SetBackground(this, kWindowNavy);
  resize(toolkit::TwipsToPixels(9705), toolkit::TwipsToPixels(7530));

  toolkit::MakeLabel(this, At(240, 120), QStringLiteral("辞書編集"), PGothic(21.75, true), kWhite);
  ui_.PicDocA = toolkit::MakePanel(this, TwipsRect(700, 700, 7155, 5415), kPageNavy);
  ui_.PicDocB = toolkit::MakePanel(this, TwipsRect(700, 700, 7035, 5175), kPageNavy);
  ui_.PicDocC = toolkit::MakePanel(this, TwipsRect(700, 700, 6675, 4935), kPageNavy);
  // A reader names the page the focus has come to, as the eye tells them apart by what they hold.
  ui_.PicDocA->setAccessibleName(QStringLiteral("英単語の検索"));
  ui_.PicDocB->setAccessibleName(QStringLiteral("登録と消去"));
  ui_.PicDocC->setAccessibleName(QStringLiteral("閲覧修正"));
}

// Page A: look-up.
void FomDoc::BuildPageA() {
  QFrame* page = ui_.PicDocA;
  QLabel* word = MakeCaption(page, 1560, 1560, QStringLiteral("編集英単語"));
  ui_.TxtDocA = toolkit::MakeTextBox(page, TwipsRect(3120, 1500, 3015, 375), BoxFont());
  word->setBuddy(ui_.TxtDocA);
  const toolkit::ButtonPlace places[] = {
      {QStringLiteral("OK"), TwipsRect(1680, 2220, 1935, 435)},
      {QStringLiteral("キャンセル"), TwipsRect(3900, 2220, 1935, 435)},
      {QStringLiteral("閲覧編集"), TwipsRect(1680, 3180, 1935, 435)},
      {QStringLiteral("辞書の初期値化"), TwipsRect(3900, 3180, 1935, 435)},
  };
  toolkit::MakeButtonArray(page, ui_.ComDocA, places, {0, 1, 2, 3}, font(), ButtonFace(),
                           [this](int i) { ComDocA_Click(i); });
  toolkit::ChainTabOrder(
      {ui_.TxtDocA, ui_.ComDocA[0], ui_.ComDocA[1], ui_.ComDocA[2], ui_.ComDocA[3]});
}

// Page B: register or delete.
void FomDoc::BuildPageB() {
  QFrame* page = ui_.PicDocB;
  ui_.LblMsg = MakeTextLabel(page, At(660, 840), Caption(), kWhite);
  MakeCaption(page, 720, 1500, QStringLiteral("編集英単語"));
  ui_.LblDocBSpl =
      MakeTextLabel(page, TwipsRect(2340, 1440, 2835, 315), PGothic(15.75, true), kYellow);
  ui_.LblDocBSpl->setAccessibleDescription(QStringLiteral("編集英単語"));
  QLabel* meaning = MakeCaption(page, 720, 2100, QStringLiteral("意味(修正可)"));
  ui_.TxtDocBYm = toolkit::MakeTextBox(page, TwipsRect(2280, 2040, 4335, 375), BoxFont());
  meaning->setBuddy(ui_.TxtDocBYm);
  toolkit::SetBoxBackground(ui_.TxtDocBYm, kPeach);
  const toolkit::ButtonPlace places[] = {
      {QStringLiteral("登録"), TwipsRect(720, 2700, 1335, 435)},
      {QStringLiteral("キャンセル"), TwipsRect(4200, 2700, 1335, 435)},
      {QStringLiteral("消去"), TwipsRect(2400, 2700, 1335, 435)},
  };
  toolkit::MakeButtonArray(page, ui_.ComDocB, places, {0, 2, 1}, font(), ButtonFace(),
                           [this](int i) { ComDocB_Click(i); });
  toolkit::ChainTabOrder({ui_.TxtDocBYm, ui_.ComDocB[0], ui_.ComDocB[1], ui_.ComDocB[2]});
}

// Page C: browse and correct meanings.
void FomDoc::BuildPageC() {
  QFrame* page = ui_.PicDocC;
  toolkit::MakeLabel(page, At(300, 420), QStringLiteral("閲覧修正"), PGothic(20.25, true), kWhite);
  MakeCaption(page, 540, 1740, QStringLiteral("編集英単語"));
  ui_.LblDocCSpl =
      MakeTextLabel(page, TwipsRect(2400, 1680, 2835, 315), PGothic(14.25, true), kYellow);
  ui_.LblDocCSpl->setAccessibleDescription(QStringLiteral("編集英単語"));
  QLabel* meaning = MakeCaption(page, 480, 2340, QStringLiteral("意味（修正可）"));
  ui_.TxtDocCYm = toolkit::MakeTextBox(page, TwipsRect(2340, 2340, 4035, 375), BoxFont());
  meaning->setBuddy(ui_.TxtDocCYm);
  toolkit::SetBoxBackground(ui_.TxtDocCYm, kPeach);
  connect(ui_.TxtDocCYm, &QLineEdit::textChanged, this, &FomDoc::TxtDocCYm_Change);
  const toolkit::ButtonPlace places[] = {
      {QStringLiteral("←"), TwipsRect(1680, 3600, 855, 495)},
      {QStringLiteral("→"), TwipsRect(2760, 3600, 855, 495)},
      {QStringLiteral("新規登録"), TwipsRect(5580, 3540, 855, 495)},
      {QStringLiteral("←×１０"), TwipsRect(660, 3600, 855, 495)},
      {QStringLiteral("×１０→"), TwipsRect(3780, 3600, 855, 495)},
  };
  toolkit::MakeButtonArray(page, ui_.ComDocC, places, {3, 0, 1, 4, 2}, font(), ButtonFace(),
                           [this](int i) { ComDocC_Click(i); });
  // An arrow alone is read as an arrow: what it does, in words.
  const char* const moves[] = {"前の単語", "次の単語", nullptr, "10語前", "10語先"};
  for (int i : {0, 1, 3, 4}) ui_.ComDocC[i]->setAccessibleName(QString::fromUtf8(moves[i]));
  toolkit::ChainTabOrder({ui_.ComDocC[0], ui_.TxtDocCYm, ui_.ComDocC[1], ui_.ComDocC[2],
                          ui_.ComDocC[3], ui_.ComDocC[4]});
}
