#pragma once

#include <QObject>
#include <QString>

namespace toolkit {

// English words spoken by the system's speech engine. The engine and its English voice are looked
// for once, at the first need of them, on a thread of their own where the words are spoken too:
// the window's thread never waits on the engine, which on some systems never answers (Wine's
// speech API). Speaking returns at once.

// Why English cannot be spoken, in words for the learner, or nothing when it can. The first call
// starts the look-up; until the engine answers, English cannot be spoken yet, and this says so.
QString EnglishSpeechProblem();

// Tells that what EnglishSpeechProblem says has changed: the engine has answered, or has been
// given up on for not answering in time (a late answer is taken all the same).
class SpeechStatus : public QObject {
  Q_OBJECT

 signals:
  void changed();
};
SpeechStatus* EnglishSpeechStatus();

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
