#include "ui/toolkit/Sound.h"

#include <QApplication>
#include <QSoundEffect>
#include <QUrl>

#include "ui/toolkit/ScriptedDesktop.h"

namespace toolkit {

void Beep() {
  if (ScriptedDesktop* script = ScriptedDesktop::Current()) {
    ++script->beeps_;
    return;
  }
  QApplication::beep();
}

void PlaySoundAsync(const QString& path) {
  if (ScriptedDesktop* script = ScriptedDesktop::Current()) {
    script->sounds_.append(path);
    return;
  }
  // One effect for the whole program, so that starting a sound cuts the one before it.
  static QSoundEffect* effect = new QSoundEffect(qApp);
  effect->stop();
  effect->setSource(QUrl::fromLocalFile(path));
  effect->play();
}

}  // namespace toolkit
