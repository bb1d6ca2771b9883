#pragma once

#include <QObject>
#include <array>
#include <cstdint>

#include "ui/main_window/Course.h"

class QEvent;
class QKeyEvent;
class QWidget;

// The normal course, modes 1 and 2, on the panel PicFrNomal: the learner types the answer, may
// ask for it letter by letter (ComHint) or pass (ComH2), and hears at once whether it was right.
// The verdict shows for ten ticks of TimA: a right answer is graded and the next question asked
// at the fifth.
class NormalCourse : public Course {
  Q_OBJECT

 public:
  // Makes PicFrNomal and its controls in the window's client area, and the timer TimA.
  NormalCourse(QWidget* client, ModVokaro2& m, DrillState& drill, Generator& generator,
               MainWindowControls& ui, QObject* parent);

  // The first question in the mode chosen.
  void Start();
  // Ends a running feedback at once. A right answer whose fifth tick has not come yet is graded
  // now, so that leaving a course loses no grading and leaves no tick behind to bring the course
  // panel back over the course selection.
  void EndFeedback();
  // The editor took the word asked away: its feedback must grade nothing, and the course goes on.
  void GoOnWithoutTheQuestion();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void ComH1_Click();
  void TimA_Timer();
  void ComHint_Click();
  void ComH2_Click(int index);

 private:
  void TxtA1_KeyPress(const QKeyEvent* key);
  void NextQuestion();
  // Takes the passed question's answer away, for the next question.
  void LeavePassedAnswer();
  void GradeByHints();
  void StopFeedback();

  // Judge[0]: the verdict of the latest typed answer, 1 right, 2 wrong, 0 before the first.
  // Judge[1]: the ticks counted in the running feedback, 0 while none runs.
  std::array<std::int16_t, 2> Judge{};
};
