#pragma once

#include <QFrame>
#include <array>
#include <string>

class QLabel;
class QPushButton;

// The course selection, PicFrKose: a button for each of the four courses, with the total
// question count and each mode's mastered percentage.
class CourseSelection : public QFrame {
  Q_OBJECT

 public:
  // The panel PicFrKose, shown, in the window's client area.
  explicit CourseSelection(QWidget* client);

  // The captions of LblP(0) to LblP(4), as ScoreTexts gives them.
  void ShowScores(const std::array<std::string, 5>& texts);
  // The progress beside them, as ProgressTexts gives it.
  void ShowProgress(const std::array<std::string, 5>& texts);
  // The tip of ComS(1), which tells how strictly a meaning typed is judged.
  void ShowJudging(bool variants);

 signals:
  void courseChosen(int mode);

 private:
  // ComS(1) to ComS(4); ComS(0) is unused.
  std::array<QPushButton*, 5> ComS{};
  std::array<QLabel*, 5> LblP{};
  // LblRun(1) to LblRun(4) right of each percentage, LblRun(0) right of the total.
  std::array<QLabel*, 5> LblRun{};
};
