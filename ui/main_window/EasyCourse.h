#pragma once

#include <QFrame>
#include <array>
#include <cstdint>

#include "drill/SelfGradedCourse.h"
#include "ui/main_window/CourseContext.h"

class QLabel;
class QPushButton;

// The easy course, modes 3 and 4, on the panel PicFrEagy: the learner answers aloud, calls up the
// answer (ComA) and says whether theirs was right (ComB). The course's rules are
// SelfGradedCourse's; the panel shows what it answers.
class EasyCourse : public QFrame {
  Q_OBJECT

 public:
  // The panel PicFrEagy, hidden, in the window's client area.
  EasyCourse(QWidget* client, const CourseContext& context);

  // The first question in the mode chosen.
  void Start();
  // The editor took the word asked away: the course goes on.
  void GoOnWithoutTheQuestion();

 signals:
  void lampShown(std::int16_t state);
  // The editor has emptied the dictionary meanwhile: there is no next question.
  void noQuestionLeft();

 private:
  void ComA_Click();
  void ComB_Click(int index);
  // Shows what the course shows now and does what the step asks.
  void Show(const drill::SelfGradedCourse::Step& step);

  CourseContext context_;
  drill::SelfGradedCourse course_;

  QLabel* LblTit2 = nullptr;
  QLabel* LblQ2 = nullptr;
  QPushButton* ComA = nullptr;
  QFrame* FraB = nullptr;
  // Label1(7): 回答がわかりましたか？
  QLabel* Label1_7 = nullptr;
  QLabel* LblA2 = nullptr;
  std::array<QPushButton*, 2> ComB{};
};
