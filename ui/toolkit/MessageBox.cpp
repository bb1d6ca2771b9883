#include "ui/toolkit/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtGlobal>

#include "ui/toolkit/Program.h"
#include "ui/toolkit/ScriptedDesktop.h"

namespace toolkit {

int MsgBox(QWidget* parent, const QString& text, MsgButtons buttons, const QString& title) {
  const QString shownTitle = title.isEmpty() ? QStringLiteral("ProVokaro2") : title;
  if (ScriptedDesktop* script = ScriptedDesktop::Current()) {
    script->messages_.append({text, shownTitle, buttons});
    if (script->answers_.isEmpty()) {
      qFatal("message box without a scripted answer: %s", qPrintable(text));
    }
    return script->answers_.takeFirst();
  }

  QMessageBox box(QMessageBox::NoIcon, shownTitle, QString(text).replace(QChar('\r'), QChar('\n')),
                  QMessageBox::NoButton, parent);
  box.setWindowIcon(ProgramIcon());
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  if (buttons == MsgButtons::OkCancel) {
    QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setEscapeButton(cancel);
  } else {
    box.setEscapeButton(ok);
  }
  box.exec();
  return box.clickedButton() == ok ? kMsgOk : kMsgCancel;
}

}  // namespace toolkit
