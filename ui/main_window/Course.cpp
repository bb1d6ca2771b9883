/*
 * Turns the drill's Mode and QNo into the title, texts, lamp and speech of a question. Odd modes
 * ask with column 0 of Words and expect column 1, even modes the reverse. A course calls
 * PickNextQuestion first and goes on only if it returns true, since the other steps read QNo.
 */
#include "ui/main_window/Course.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <cassert>

#include "drill/Picker.h"
#include "ui/toolkit/Speech.h"

Course::Course(ModVokaro2& m, DrillState& drill, Generator& generator, MainWindowControls& ui,
               QObject* parent)
    : QObject(parent), m_(m), drill_(drill), ui_(ui), generator_(generator) {}

QString Course::Title() const {
  return drill_.Mode % 2 == 1 ? QStringLiteral("英　→　和") : QStringLiteral("和　→　英");
}

bool Course::PickNextQuestion() {
  if (!PickQuestion(m_, drill_, generator_)) {
    emit dictionaryEmptied();
    return false;
  }
  ui_.ComHint->show();
  return true;
}

const std::string& Course::Question() const {
  return m_.Words(drill_.Mode % 2 == 1 ? 0 : 1, drill_.QNo);
}

const std::string& Course::Answer() const {
  return m_.Words(drill_.Mode % 2 == 1 ? 1 : 0, drill_.QNo);
}

void Course::ShowLamp() {
  for (QLabel* lamp : ui_.PicP) lamp->hide();
  const std::int16_t state = m_.Kiroku(drill_.Mode, drill_.QNo);
  // The state is used directly as an index into the five lamps of PicP.
  assert(state >= StateNew && state <= StateBlue);
  ui_.PicP[state]->show();
}

void Course::PronounceQuestion() {
  if (drill_.Mode % 2 == 1 && ui_.MnuSpeak->isChecked()) {
    toolkit::SpeakEnglish(QString::fromStdString(Question()));
  }
}

void Course::PronounceAnswer() {
  // In even modes Answer comes from column 0, the same English column that PronounceQuestion
  // speaks from in odd modes.
  if (drill_.Mode % 2 == 0 && ui_.MnuSpeak->isChecked()) {
    toolkit::SpeakEnglish(QString::fromStdString(Answer()));
  }
}
