/*
 * Builds a panel of four course buttons with labels beside them, and fills those labels with texts
 * handed in from outside. The constructor lays everything out once, leaving the score and progress
 * labels blank until ShowScores and ShowProgress are called. One index ties the parts together: 1
 * to 4 is the mode, shared by a button, its percentage and its progress, while 0 stands for the
 * total and has no button. A click changes nothing here; it only emits courseChosen with the mode,
 * and the window starts the course.
 */
#include "ui/main_window/CourseSelection.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "ui/main_window/PanelLayout.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Font.h"
#include "ui/toolkit/Geometry.h"

using panel_layout::In;
using panel_layout::kCream;
using panel_layout::kPanelGreen;
using panel_layout::kYellow;
using panel_layout::TextAt;
using toolkit::Named;
using toolkit::PGothic;

namespace {

const QColor kHeadingCream(255, 255, 192);
const QColor kPercentGrey(64, 64, 64);

}  // namespace

CourseSelection::CourseSelection(QWidget* client) : QFrame(client) {
  Named(this, "PicFrKose");
  setAccessibleName(QStringLiteral("コースセレクト"));
  toolkit::StylePanel(this, toolkit::TwipsRect(360, 780, 8055, 5775), kPanelGreen);
  QFrame* panel = this;
  const auto heading = [panel](int left, int top, const char* text) {
    return toolkit::MakeLabel(panel, TextAt(panel, left, top), QString::fromUtf8(text),
                              PGothic(12, true), kHeadingCream);
  };
  Named(toolkit::MakeLabel(panel, TextAt(panel, 780, 360), QStringLiteral("コースセレクト"),
                           PGothic(14.25, true), kYellow),
        "Label1(0)");
  Named(heading(360, 900, "ノーマルコース"), "Label1(1)");
  Named(heading(240, 2700, "イージーコース"), "Label1(2)");
  Named(heading(5220, 780, "習得度"), "Label1(3)");

  // Indexed by mode, so the leading 0 is a filler that the loop from 1 never reads; LblP[0] is
  // placed by hand below.
  const int scoreTops[] = {0, 1320, 2100, 3120, 3780};
  for (int mode = 1; mode <= 4; ++mode) {
    LblP[mode] = toolkit::MakeLabel(panel, In(panel, 4380, scoreTops[mode], 1275, 375), {},
                                    PGothic(15.75, true),
                                    QApplication::palette().color(QPalette::ButtonText));
    LblP[mode]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  const QColor white(255, 255, 255);
  Named(toolkit::MakeLabel(panel, TextAt(panel, 1020, 4680), QStringLiteral("総質問回数"),
                           PGothic(12, true), white),
        "Label1(8)");
  LblP[0] =
      toolkit::MakeLabel(panel, In(panel, 2700, 4620, 1035, 375), {}, PGothic(15.75, true), white);
  LblP[0]->setAlignment(Qt::AlignCenter);
  Named(toolkit::MakeLabel(panel, TextAt(panel, 3840, 4680), QStringLiteral("回"),
                           PGothic(12, true), white),
        "Label1(9)");

  // Without a filler, unlike scoreTops: row 0 belongs to mode 1. Each sign sits 60 below the top
  // of its score, as 1380 against 1320, so the two tables must be moved together.
  const int percentTops[] = {1380, 2160, 3180, 3840};
  for (int row = 0; row < 4; ++row) {
    toolkit::MakeLabel(panel, TextAt(panel, 5880, percentTops[row]), QStringLiteral("％"),
                       PGothic(12, true), kPercentGrey)
        ->setObjectName(QStringLiteral("Label1(%1)").arg(10 + row));
  }

  ComS[1] =
      toolkit::MakeButton(panel, In(panel, 780, 1320, 3015, 375), QStringLiteral("英　→　和　入力"),
                          PGothic(9.75, false, true), QColor(192, 192, 192));
  // Needs ComS[1], made just above. The strict tip holds until the window passes the learner's own
  // choice.
  ShowJudging(false);
  const int courseTops[] = {0, 0, 1980, 3000, 3660};
  const char* const courseCaptions[] = {nullptr, nullptr, "和　→　英　入力", "英　→　和　口答",
                                        "和　→　英　口答"};
  for (int mode = 2; mode <= 4; ++mode) {
    ComS[mode] =
        toolkit::MakeButton(panel, In(panel, 780, courseTops[mode], 3615, 495),
                            QString::fromUtf8(courseCaptions[mode]), PGothic(12, true), kCream);
  }
  // Runs once the buttons and percentages of all four modes exist, as it uses both. The mode is
  // captured by value, because the loop variable is gone when a click comes.
  for (int mode = 1; mode <= 4; ++mode) {
    ComS[mode]->setObjectName(QStringLiteral("ComS(%1)").arg(mode));
    connect(ComS[mode], &QPushButton::clicked, this, [this, mode] { emit courseChosen(mode); });
    // A number alone says nothing of what it counts to a reader, which reads no table.
    LblP[mode]->setAccessibleDescription(ComS[mode]->text() + QStringLiteral("の習得度（％）"));
  }
  LblP[0]->setAccessibleDescription(QStringLiteral("総質問回数"));
  for (int i = 0; i <= 4; ++i) LblP[i]->setObjectName(QStringLiteral("LblP(%1)").arg(i));

  // In the free column right of the percentages and of the total, smaller and quieter than they.
  const int runTops[] = {4680, 1410, 2190, 3210, 3870};
  // Entry 0 goes beside the total, further left and wider (4380, 2400) than the four at 6240. The
  // others lie 90 below their score's top, as 1410 against 1320.
  for (int i = 0; i <= 4; ++i) {
    LblRun[i] = toolkit::MakeLabel(
        panel, In(panel, i == 0 ? 4380 : 6240, runTops[i], i == 0 ? 2400 : 1770, 240), {},
        PGothic(9, true), kHeadingCream);
    LblRun[i]->setObjectName(QStringLiteral("LblRun(%1)").arg(i));
    // ComS[0] stays null, so the total's label needs a text of its own instead of a button's
    // caption.
    LblRun[i]->setAccessibleName(i == 0 ? QStringLiteral("今回の問題数と正解数")
                                        : ComS[i]->text() + QStringLiteral("の青と黄の単語の数"));
  }
}

void CourseSelection::ShowProgress(const std::array<std::string, 5>& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    LblRun[i]->setText(QString::fromStdString(texts[i]));
  }
}

// Changes the tip alone; how answers are judged is decided elsewhere, so the caller must keep the
// two in step.
void CourseSelection::ShowJudging(bool variants) {
  ComS[1]->setToolTip(
      variants ? QStringLiteral("決まった和訳か、その表記のゆれを入力すると正解になります。")
               : QStringLiteral("決まった和訳を入力しないと正解になりません。"));
}

void CourseSelection::ShowScores(const std::array<std::string, 5>& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    LblP[i]->setText(QString::fromStdString(texts[i]));
  }
}
