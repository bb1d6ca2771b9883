#pragma once

#include <QObject>
#include <array>
#include <string>

#include "ui/main_window/Controls.h"

class QWidget;

// The course selection, PicFrKose: a button for each of the four courses, with the total
// question count and each mode's mastered percentage.
class CourseSelection : public QObject {
  Q_OBJECT

 public:
  // Makes PicFrKose and its controls in the window's client area.
  CourseSelection(QWidget* client, MainWindowControls& ui, QObject* parent);

  // The captions of LblP(0) to LblP(4), as ScoreTexts gives them.
  void ShowScores(const std::array<std::string, 5>& texts);

 signals:
  void courseChosen(int mode);

 private:
  MainWindowControls& ui_;
};
