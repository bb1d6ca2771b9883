#pragma once

#include <QString>

namespace toolkit {

// English words spoken by the system's speech engine, which the first call of any of these sets
// up, in some tens of milliseconds. Speaking takes place on the engine's own thread: these return
// at once.

// Why English cannot be spoken here, in words for the learner, or nothing when it can.
QString EnglishSpeechProblem();

// Starts speaking `text` in English, cutting off whatever is being spoken. Where English cannot be
// spoken, does nothing.
void SpeakEnglish(const QString& text);

// Cuts off whatever is being spoken.
void StopSpeaking();

// The engine this system speaks with, by the name Qt's plugin gives it, and the voice of it to
// prefer, where the engine's own for English is not the clearest (empty: the engine's own).
struct SpeechEngine {
  QString name;
  QString voice;
};
SpeechEngine SystemSpeechEngine();

}  // namespace toolkit
