#pragma once

#include <QObject>
#include <QString>
#include <string>

#include "core/tables/ModVokaro2.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "ui/main_window/Controls.h"

// What the two courses share: the next question of the mode chosen, shown with its lamp, and the
// English word on show spoken when the learner has chosen so. The drill's state, the generator,
// the lamps and the choice to speak are the window's: the draws go on from one course to the
// next.
class Course : public QObject {
  Q_OBJECT

 public:
  Course(ModVokaro2& m, DrillState& drill, Generator& generator, MainWindowControls& ui,
         QObject* parent);

 signals:
  // The editor has emptied the dictionary meanwhile: there is no next question.
  void dictionaryEmptied();

 protected:
  // 英　→　和 for modes 1 and 3, 和　→　英 for modes 2 and 4.
  QString Title() const;
  // PickQuestion, and the hint button back for the new question. False, once dictionaryEmptied
  // has been told, when there is no question left.
  bool PickNextQuestion();
  // The question and the expected answer of QNo in the current mode.
  const std::string& Question() const;
  const std::string& Answer() const;
  void ShowLamp();
  // The question of modes 1 and 3, the answer of modes 2 and 4.
  void PronounceQuestion();
  void PronounceAnswer();

  ModVokaro2& m_;
  DrillState& drill_;
  MainWindowControls& ui_;

 private:
  Generator& generator_;
};
