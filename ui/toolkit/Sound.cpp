#include "ui/toolkit/Sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QSoundEffect>
#include <QUrl>
#include <utility>

#include "ui/toolkit/ScriptedDesktop.h"

namespace toolkit {

namespace {

// One effect per file, made at its first use: an effect loads and decodes its file once, when its
// source is set, and then plays it as often as asked.
QHash<QString, QSoundEffect*>& Effects() {
  static QHash<QString, QSoundEffect*> effects;
  return effects;
}

QSoundEffect* EffectFor(const QString& path) {
  QSoundEffect*& effect = Effects()[path];
  if (!effect) {
    effect = new QSoundEffect(qApp);
    effect->setSource(QUrl::fromLocalFile(path));
  }
  return effect;
}

}  // namespace

void Beep() {
  if (ScriptedDesktop* script = ScriptedDesktop::Current()) {
    ++script->beeps_;
    return;
  }
  QApplication::beep();
}

void PrepareSound(const QString& path) {
  if (ScriptedDesktop::Current() || !QFileInfo::exists(path)) return;
  EffectFor(path);
}

void PlaySoundAsync(const QString& path) {
  if (ScriptedDesktop* script = ScriptedDesktop::Current()) {
    script->sounds_.append(path);
    return;
  }
  // The program's sounds share one channel: a new one cuts whichever is playing.
  for (QSoundEffect* effect : std::as_const(Effects())) effect->stop();
  // Qt would report the failed load of a missing file on every answer.
  if (!QFileInfo::exists(path)) return;
  EffectFor(path)->play();
}

}  // namespace toolkit
