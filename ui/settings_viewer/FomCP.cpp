/*
 * Lays out one captioned text box per startup slot from a table of positions, then fills the boxes
 * with the slots' values as text. The constructor keeps that order because Form_Load writes
 * through the pointers its loop stores in TxtP. The values are read once, so a later change to the
 * tables does not show in a window already open.
 */
#include "ui/settings_viewer/FomCP.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Font.h"
#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/Program.h"

using namespace core;

using toolkit::TwipsToPixels;

namespace {

// Positions and widths are in twips. An entry's index in kPlaces is its slot number, and also
// numbers its Label1 and TxtP names.
struct SlotPlace {
  const char* caption;
  int labelLeft, labelTop;
  int wrapWidth;  // the first four captions wrap within this width; 0 keeps a caption on one line
  int boxLeft, boxTop;
};

// Slots 0 to 9 form the left column, 10 to 17 the right one.
constexpr SlotPlace kPlaces[kKidouSlots] = {
    {"Kirokuファイルの有無(0)", 240, 540, 2130, 2400, 540},
    {"最大登録可能単語数(1)", 180, 1200, 2010, 2400, 1140},
    {"問題フィルタ黄の確率(2)", 240, 1860, 1980, 2400, 1800},
    {"問題フィルタ青の確率(3)", 240, 2460, 2100, 2400, 2400},
    {"Kidou_Dmy(4)", 240, 3000, 0, 2400, 3000},
    {"Kidou_Dmy(5)", 240, 3720, 0, 2400, 3660},
    {"Kidou_Dmy(6)", 240, 4320, 0, 2400, 4200},
    {"Kidou_Dmy(7)", 240, 4920, 0, 2340, 4860},
    {"Kidou_Dmy(8)", 240, 5460, 0, 2400, 5460},
    {"Kidou_Dmy(9)", 240, 6000, 0, 2400, 6000},
    {"Kidou_Dmy(10)", 4260, 180, 0, 6240, 180},
    {"Kidou_Dmy(11)", 4260, 780, 0, 6300, 780},
    {"Kidou_Dmy(12)", 4260, 1440, 0, 6300, 1440},
    {"Kidou_Dmy(13)", 4260, 2220, 0, 6300, 2160},
    {"Kidou_Dmy(14)", 4260, 2880, 0, 6300, 2880},
    {"Kidou_Dmy(15)", 4260, 3600, 0, 6300, 3480},
    {"Kidou_Dmy(16)", 4200, 4260, 0, 6300, 4260},
    {"pasward (17)", 4200, 4980, 0, 6300, 4860},
};

constexpr int kPasswordSlot = 17;

QLabel* MakeCaption(QWidget* parent, int index, const QString& text, int left, int top,
                    double points, int wrapWidth) {
  const QColor windowText = QApplication::palette().color(QPalette::WindowText);
  // The zero size makes MakeLabel fit the label to its text at this corner; a wrapped caption is
  // sized anew below.
  QLabel* label = toolkit::MakeLabel(parent, QRect(TwipsToPixels(left), TwipsToPixels(top), 0, 0),
                                     text, toolkit::PGothic(points, true), windowText);
  label->setObjectName(QStringLiteral("Label1(%1)").arg(index));
  if (wrapWidth > 0) {
    // Wrapping has to be on before the height is measured, or heightForWidth would give that of
    // unwrapped text.
    label->setWordWrap(true);
    const int width = TwipsToPixels(wrapWidth);
    label->resize(width, label->heightForWidth(width));
  }
  return label;
}

}  // namespace

FomCP::FomCP(const ModVokaro2& m) : m_(m) {
  setWindowTitle(QStringLiteral("Vokaroコントロールパネル"));
  setWindowIcon(toolkit::ProgramIcon());
  setFont(toolkit::PGothic(11.25));
  resize(TwipsToPixels(8505), TwipsToPixels(6780));

  for (int i = 0; i < kKidouSlots; ++i) {
    const SlotPlace& place = kPlaces[i];
    // A wrapped caption also takes the smaller font: slot 0 with wrapWidth 2130 gets 9.75 points,
    // slot 4 with 0 gets 11.25.
    QLabel* caption =
        MakeCaption(this, i, QString::fromUtf8(place.caption), place.labelLeft, place.labelTop,
                    place.wrapWidth > 0 ? 9.75 : 11.25, place.wrapWidth);
    TxtP[i] = toolkit::MakeTextBox(this, toolkit::TwipsRect(place.boxLeft, place.boxTop, 975, 330),
                                   font());
    TxtP[i]->setObjectName(QStringLiteral("TxtP(%1)").arg(i));
    // Each box is named by the caption beside it.
    caption->setBuddy(TxtP[i]);
  }
  // Index 18 comes after the slots' 0 to 17: this caption has no box, and so no buddy.
  MakeCaption(this, 18, QStringLiteral("Kidou_Dmy(0)"), 240, 60, 11.25, 0);
  TxtP[kPasswordSlot]->setEchoMode(QLineEdit::Password);
  TxtP[kPasswordSlot]->setEnabled(false);

  Form_Load();
}

void FomCP::Form_Load() {
  for (int i = 0; i < kKidouSlots; ++i)
    TxtP[i]->setText(QString::fromStdString(SlotText(m_.Kidou[i])));
}
