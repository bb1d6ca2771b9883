#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "ui/toolkit/MessageBox.h"

namespace toolkit {

// While one of these lives, the toolkit shows no dialog and makes no noise: message boxes take
// their answers from the script and, like beeps, sounds, spoken words and the end of the program,
// are recorded for a test to inspect. English can be spoken unless the script says otherwise. A
// message box that finds no scripted answer stops the test run loudly instead of waiting for a
// click that never comes.
class ScriptedDesktop {
 public:
  struct Message {
    QString text;   // as given, CR line breaks included
    QString title;  // as shown, the default title included
    MsgButtons buttons;
  };

  ScriptedDesktop();
  ~ScriptedDesktop();
  ScriptedDesktop(const ScriptedDesktop&) = delete;
  ScriptedDesktop& operator=(const ScriptedDesktop&) = delete;

  // Queues the answer (kMsgOk, kMsgCancel, kMsgYes or kMsgNo) for the next message box, which
  // must offer it.
  void AnswerNext(int answer);
  // From now on English cannot be spoken, for the reason given.
  void MakeSpeechImpossible(const QString& problem) { speechProblem_ = problem; }
  // From now on the speech engine has not answered yet, until AnswerSpeech.
  void HoldSpeechAnswer() { speechPending_ = true; }
  // The engine answers now, as the real one does: English can be spoken, unless `problem` says
  // why not.
  void AnswerSpeech(const QString& problem = {});

  const QList<Message>& Messages() const { return messages_; }
  int Beeps() const { return beeps_; }
  const QStringList& Sounds() const { return sounds_; }
  // Every text spoken, and the one still being spoken: the last, unless speaking was stopped.
  const QStringList& Spoken() const { return spoken_; }
  const QString& Speaking() const { return speaking_; }
  // Every text a screen reader was told unasked (Announcer::Say), as the reader would have it;
  // nothing is sent to one.
  const QStringList& Announced() const { return announced_; }
  int Ends() const { return ends_; }

  // The script in force, or null in a real run.
  static ScriptedDesktop* Current();

 private:
  friend int MsgBox(QWidget*, const QString&, MsgButtons, const QString&);
  friend void Beep();
  friend void PlaySoundAsync(const QString&);
  friend void EndProgram();
  friend QString EnglishSpeechProblem();
  friend void SpeakEnglish(const QString&);
  friend void StopSpeaking();
  friend class Announcer;

  QList<int> answers_;
  QList<Message> messages_;
  int beeps_ = 0;
  QStringList sounds_;
  QString speechProblem_;
  bool speechPending_ = false;
  QStringList spoken_;
  QString speaking_;
  QStringList announced_;
  int ends_ = 0;
};

}  // namespace toolkit
