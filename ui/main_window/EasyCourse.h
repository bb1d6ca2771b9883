#pragma once

#include <QObject>

#include "ui/main_window/Course.h"

class QWidget;

// The easy course, modes 3 and 4, on the panel PicFrEagy: the learner answers aloud, calls up the
// answer (ComA) and says whether theirs was right (ComB).
class EasyCourse : public Course {
  Q_OBJECT

 public:
  // Makes PicFrEagy and its controls in the window's client area.
  EasyCourse(QWidget* client, ModVokaro2& m, DrillState& drill, Generator& generator,
             MainWindowControls& ui, QObject* parent);

  // The first question in the mode chosen.
  void Start();
  // The editor took the word asked away: the course goes on.
  void GoOnWithoutTheQuestion();

 private slots:
  void ComA_Click();
  void ComB_Click(int index);

 private:
  void NextQuestion();
};
