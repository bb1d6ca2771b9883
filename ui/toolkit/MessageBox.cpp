/*
 * Asks the user a question in a modal box and returns the number of the chosen answer. While a
 * ScriptedDesktop is current, no box appears: the message is recorded and the next queued answer
 * is returned. Otherwise each button is stored beside its answer as it is added, and that list is
 * searched once the box has closed.
 */
#include "ui/toolkit/MessageBox.h"

#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QtGlobal>
#include <utility>

#include "ui/toolkit/Program.h"
#include "ui/toolkit/ScriptedDesktop.h"

namespace toolkit {

namespace {

// The answers a box with these buttons can give.
bool Offers(MsgButtons buttons, int answer) {
  switch (buttons) {
    case MsgButtons::Ok:
      return answer == kMsgOk;
    case MsgButtons::OkCancel:
      return answer == kMsgOk || answer == kMsgCancel;
    case MsgButtons::YesNoCancel:
      return answer == kMsgYes || answer == kMsgNo || answer == kMsgCancel;
  }
  return false;
}

}  // namespace

int MsgBox(QWidget* parent, const QString& text, MsgButtons buttons, const QString& title) {
  const QString shownTitle = title.isEmpty() ? QStringLiteral("ProVokaro2") : title;
  if (ScriptedDesktop* script = ScriptedDesktop::Current()) {
    // Recorded before the answer is checked, with the text's CRs still in place.
    script->messages_.append({text, shownTitle, buttons});
    // qFatal ends the process, so takeFirst below never meets an empty list.
    if (script->answers_.isEmpty()) {
      qFatal("message box without a scripted answer: %s", qPrintable(text));
    }
    const int answer = script->answers_.takeFirst();
    if (!Offers(buttons, answer)) {
      qFatal("scripted answer %d is no button of the message box: %s", answer, qPrintable(text));
    }
    return answer;
  }

  // Qt breaks lines at LF, so each CR is replaced in a copy: "a\rb" is shown as "a\nb".
  QMessageBox box(QMessageBox::NoIcon, shownTitle, QString(text).replace(QChar('\r'), QChar('\n')),
                  QMessageBox::NoButton, parent);
  box.setWindowIcon(ProgramIcon());
  QList<std::pair<QPushButton*, int>> answers;
  const auto add = [&](const QString& caption, QMessageBox::ButtonRole role, int answer) {
    QPushButton* button = box.addButton(caption, role);
    answers.append({button, answer});
    return button;
  };
  if (buttons == MsgButtons::YesNoCancel) {
    box.setDefaultButton(add(QStringLiteral("はい"), QMessageBox::YesRole, kMsgYes));
    add(QStringLiteral("いいえ"), QMessageBox::NoRole, kMsgNo);
  } else {
    box.setDefaultButton(add(QStringLiteral("OK"), QMessageBox::AcceptRole, kMsgOk));
  }
  // Esc or the window's close button counts as a click on the escape button: it yields kMsgOk in
  // an OK box and kMsgCancel in the other two kinds.
  if (buttons == MsgButtons::Ok) {
    box.setEscapeButton(answers.first().first);
  } else {
    box.setEscapeButton(add(QStringLiteral("キャンセル"), QMessageBox::RejectRole, kMsgCancel));
  }
  box.exec();
  for (const auto& [button, answer] : answers) {
    if (box.clickedButton() == button) return answer;
  }
  return kMsgCancel;
}

}  // namespace toolkit
