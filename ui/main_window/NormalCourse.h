#pragma once

#include <QFrame>
#include <array>
#include <cstdint>

#include "drill/TypedCourse.h"
#include "ui/main_window/CourseContext.h"

class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The normal course, modes 1 and 2, on the panel PicFrNomal: the learner types the answer, may
// ask for it letter by letter (ComHint) or pass (ComH2), and hears at once whether it was right.
// The course's rules are TypedCourse's; the panel shows what it answers. The lamp and the
// reaction pictures lie above the panel, in the window, which is told what to show on them.
class NormalCourse : public QFrame {
  Q_OBJECT

 public:
  // The panel PicFrNomal, hidden, in the window's client area.
  NormalCourse(QWidget* client, const CourseContext& context);

  // The first question in the mode chosen.
  void Start();
  // Ends a running feedback at once, as the learner leaves the course (TypedCourse::Leave).
  void Leave();
  // The editor took the word asked away: its feedback grades nothing, and the course goes on.
  void GoOnWithoutTheQuestion();

 signals:
  void lampShown(std::int16_t state);
  // The reaction pictures PicOruno(0) and PicOruno(1), and what a wrong English word means, for a
  // reader to hear with the wrong one.
  void verdictShown(bool right, bool wrong, const QString& explanation);
  // The editor has emptied the dictionary meanwhile: there is no next question.
  void noQuestionLeft();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TxtA1_KeyPress(const QKeyEvent* key);
  void ComH1_Click();
  void TimA_Timer();
  void ComHint_Click();
  void ComH2_Click(int index);
  // Label1(6): the prompt, or in its place what a wrong English word means. True when an
  // explanation has come on show.
  bool ShowPrompt(const drill::TypedCourse::View& shown);
  // Shows what the course shows now and does what the step asks.
  void Show(const drill::TypedCourse::Step& step);

  CourseContext context_;
  drill::TypedCourse course_;

  QLabel* LblQ1 = nullptr;
  QLabel* LblTit1 = nullptr;
  // Label1(6): asks for the answer, and reads 正解は after a pass; explains a wrong English word
  // that is another entry's until the next submission.
  QLabel* Label1_6 = nullptr;
  QLineEdit* TxtA1 = nullptr;
  QPushButton* ComH1 = nullptr;
  std::array<QPushButton*, 2> ComH2{};
  QFrame* PicNextQ = nullptr;
  QPushButton* ComHint = nullptr;
  QTimer* TimA = nullptr;
  // Whether PicOruno(1) is on show, as the window was last told.
  bool wrongShown_ = false;
};
