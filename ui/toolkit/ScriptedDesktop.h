#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "ui/toolkit/MessageBox.h"

namespace toolkit {

// While one of these lives, the toolkit shows no dialog and makes no noise: message boxes take
// their answers from the script and, like beeps, sounds and the end of the program, are recorded
// for a test to inspect. A message box that finds no scripted answer stops the test run loudly
// instead of waiting for a click that never comes.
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

  // Queues the answer (kMsgOk or kMsgCancel) for the next message box.
  void AnswerNext(int answer);

  const QList<Message>& Messages() const { return messages_; }
  int Beeps() const { return beeps_; }
  const QStringList& Sounds() const { return sounds_; }
  int Ends() const { return ends_; }

  // The script in force, or null in a real run.
  static ScriptedDesktop* Current();

 private:
  friend int MsgBox(const QString&, MsgButtons, const QString&);
  friend void Beep();
  friend void PlaySoundAsync(const QString&);
  friend void EndProgram();

  QList<int> answers_;
  QList<Message> messages_;
  int beeps_ = 0;
  QStringList sounds_;
  int ends_ = 0;
};

}  // namespace toolkit
