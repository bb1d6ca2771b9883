/*
 * Speaks English through a single text-to-speech engine, set up at first need and kept with its
 * outcome, so a failed setup is not tried again during the run. While a ScriptedDesktop is
 * current, the public functions use its records instead and touch no engine.
 */
#include "ui/toolkit/Speech.h"

#include <QApplication>
#include <QLocale>
#include <QTextToSpeech>
#include <QVoice>
#include <optional>

#include "ui/toolkit/ScriptedDesktop.h"

namespace toolkit {

namespace {

// Either speech is set and problem is empty, or speech is null and problem holds the message
// saying why.
struct Engine {
  QTextToSpeech* speech = nullptr;
  QString problem;
};

// American English where the engine has it, otherwise the first English it has.
std::optional<QLocale> English(const QList<QLocale>& locales) {
  // Remembers the first English locale while the search for the American one goes on: en_GB,
  // de_DE, en_US gives en_US, but en_GB, en_AU gives en_GB.
  std::optional<QLocale> english;
  for (const QLocale& locale : locales) {
    if (locale.language() != QLocale::English) continue;
    if (locale.territory() == QLocale::UnitedStates) return locale;
    if (!english) english = locale;
  }
  return english;
}

Engine MakeEngine() {
  const SpeechEngine engine = SystemSpeechEngine();
  const QString& name = engine.name;
  if (!QTextToSpeech::availableEngines().contains(name)) {
    return {nullptr,
            QStringLiteral("音声合成エンジン %1 が見つからないため、英単語を発音できません。")
                .arg(name)};
  }
  // Owned by the application object, which must therefore exist before the first use.
  auto* speech = new QTextToSpeech(name, qApp);
  if (speech->state() == QTextToSpeech::Error) {
    delete speech;
    return {
        nullptr,
        QStringLiteral("音声合成エンジン %1 を使えないため、英単語を発音できません。").arg(name)};
  }
  const std::optional<QLocale> english = English(speech->availableLocales());
  // availableVoices lists the voices of the current locale, so the locale has to be set first.
  if (english) speech->setLocale(*english);
  const QList<QVoice> voices = english ? speech->availableVoices() : QList<QVoice>();
  if (voices.isEmpty()) {
    delete speech;
    return {nullptr, QStringLiteral("英語の音声が見つからないため、英単語を発音できません。")};
  }
  // With no preferred voice, or none of that name, the engine keeps the voice it already has.
  for (const QVoice& voice : voices) {
    if (!engine.voice.isEmpty() && voice.name() == engine.voice) speech->setVoice(voice);
  }
  return {speech, {}};
}

// Made at the first need of it, and never for a mere stop.
std::optional<Engine>& Made() {
  static std::optional<Engine> engine;
  return engine;
}

Engine& TheEngine() {
  // An empty optional means not yet tried; a failed try leaves an Engine with a null speech.
  if (!Made()) Made() = MakeEngine();
  return *Made();
}

}  // namespace

QString EnglishSpeechProblem() {
  if (ScriptedDesktop* script = ScriptedDesktop::Current()) return script->speechProblem_;
  return TheEngine().problem;
}

void SpeakEnglish(const QString& text) {
  if (ScriptedDesktop* script = ScriptedDesktop::Current()) {
    // As in a real run with a problem, nothing is spoken, so nothing is recorded.
    if (!script->speechProblem_.isEmpty()) return;
    script->spoken_.append(text);
    script->speaking_ = text;
    return;
  }
  if (QTextToSpeech* speech = TheEngine().speech) speech->say(text);
}

void StopSpeaking() {
  if (ScriptedDesktop* script = ScriptedDesktop::Current()) {
    script->speaking_.clear();
    return;
  }
  if (Made() && Made()->speech) Made()->speech->stop();
}

}  // namespace toolkit
