#include "ui/toolkit/Speech.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextToSpeech>
#include <QThread>
#include <QTimer>
#include <QVoice>
#include <array>
#include <optional>

#include "ui/toolkit/ScriptedDesktop.h"

namespace toolkit {

namespace {

// How long the engine has to answer before the learner is told it does not.
constexpr int kAnswerMilliseconds = 5000;
// How long the program's end waits for the engine to let go of its thread.
constexpr unsigned long kEndMilliseconds = 3000;

// Qt 6.4's flite gives up about one word in four, at random but the same each time for a word and
// rate: its last block of samples comes out empty, which it takes for a failed write, and it
// stops the sink, throwing away the word it has just written whole. Said a shade faster or slower,
// the word ends elsewhere. Not at once: a sink started again straight after that stop can crash
// in PulseAudio's thread.
constexpr std::array kRetryRates = {0.02, -0.02, 0.04, -0.04, 0.06, -0.06, 0.08, -0.08};
constexpr int kRetryMilliseconds = 100;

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

// The engine and what speaks with it, on the speech thread: every call comes there queued.
class Speaker : public QObject {
 public:
  Speaker() {
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMilliseconds);
    connect(&retry_, &QTimer::timeout, this, [this] {
      speech_->setRate(kRetryRates[retries_++]);
      speech_->say(saying_);
    });
  }

  // Sets the engine up with its English voice; why it cannot speak English, or nothing.
  QString LookUp() {
    const SpeechEngine engine = SystemSpeechEngine();
    const QString& name = engine.name;
    if (!QTextToSpeech::availableEngines().contains(name)) {
      return QStringLiteral("音声合成エンジン %1 が見つからないため、英単語を発音できません。")
          .arg(name);
    }
    auto* speech = new QTextToSpeech(name, this);
    if (speech->state() == QTextToSpeech::Error) {
      delete speech;
      return QStringLiteral("音声合成エンジン %1 を使えないため、英単語を発音できません。")
          .arg(name);
    }
    const std::optional<QLocale> english = English(speech->availableLocales());
    if (english) speech->setLocale(*english);
    const QList<QVoice> voices = english ? speech->availableVoices() : QList<QVoice>();
    if (voices.isEmpty()) {
      delete speech;
      return QStringLiteral("英語の音声が見つからないため、英単語を発音できません。");
    }
    for (const QVoice& voice : voices) {
      if (!engine.voice.isEmpty() && voice.name() == engine.voice) speech->setVoice(voice);
    }
    connect(speech, &QTextToSpeech::errorOccurred, this, [this] {
      if (!saying_.isEmpty() && retries_ < static_cast<int>(kRetryRates.size())) retry_.start();
    });
    speech_ = speech;
    return {};
  }

  void Say(const QString& text) {
    if (!speech_) return;
    retry_.stop();
    saying_ = text;
    retries_ = 0;
    speech_->setRate(0);
    speech_->say(text);
  }

  void Stop() {
    if (!speech_) return;
    retry_.stop();
    saying_.clear();
    speech_->stop();
  }

 private:
  QTextToSpeech* speech_ = nullptr;
  QString saying_;
  int retries_ = 0;
  // A child, so that it moves to the speech thread with its speaker.
  QTimer retry_{this};
};

// The look-up as the window's thread knows it.
struct Speech {
  enum class State { NotAsked, Asked, GivenUp, Answered };
  State state = State::NotAsked;
  QString problem;  // once answered
  QThread* thread = nullptr;
  Speaker* speaker = nullptr;
};

Speech& TheSpeech() {
  static Speech speech;
  return speech;
}

void Answer(const QString& problem) {
  Speech& speech = TheSpeech();
  speech.state = Speech::State::Answered;
  speech.problem = problem;
  emit EnglishSpeechStatus()->changed();
}

// The engine goes with the application, on its own thread. One that never answered still holds
// that thread: it is left to the end of the process.
void EndSpeech() {
  Speech& speech = TheSpeech();
  QMetaObject::invokeMethod(
      speech.speaker,
      [speaker = speech.speaker] {
        delete speaker;
        QThread::currentThread()->quit();
      },
      Qt::QueuedConnection);
  if (speech.thread->wait(kEndMilliseconds)) delete speech.thread;
  speech = Speech();
}

void AskEngine() {
  Speech& speech = TheSpeech();
  speech.state = Speech::State::Asked;
  speech.thread = new QThread;
  speech.thread->setObjectName(QStringLiteral("speech"));
  speech.speaker = new Speaker;
  speech.speaker->moveToThread(speech.thread);
  speech.thread->start();
  QMetaObject::invokeMethod(
      speech.speaker,
      [speaker = speech.speaker] {
        const QString problem = speaker->LookUp();
        QMetaObject::invokeMethod(
            EnglishSpeechStatus(), [problem] { Answer(problem); }, Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
  QTimer::singleShot(kAnswerMilliseconds, EnglishSpeechStatus(), [] {
    Speech& speech = TheSpeech();
    if (speech.state != Speech::State::Asked) return;
    speech.state = Speech::State::GivenUp;
    // An engine that does not answer may be going round for ever, as Qt's does in Wine's speech
    // API: it is left only what no other thread wants.
    speech.thread->setPriority(QThread::IdlePriority);
    emit EnglishSpeechStatus()->changed();
  });
  qAddPostRoutine(EndSpeech);
}

}  // namespace

SpeechStatus* EnglishSpeechStatus() {
  static auto* status = new SpeechStatus;
  return status;
}

QString EnglishSpeechProblem() {
  if (ScriptedDesktop* script = ScriptedDesktop::Current()) {
    return script->speechPending_ ? QStringLiteral("英単語の発音を準備しています。")
                                  : script->speechProblem_;
  }
  switch (TheSpeech().state) {
    case Speech::State::NotAsked:
      AskEngine();
      [[fallthrough]];
    case Speech::State::Asked:
      return QStringLiteral("英単語の発音を準備しています。");
    case Speech::State::GivenUp:
      return QStringLiteral("音声合成エンジン %1 が応答しないため、英単語を発音できません。")
          .arg(SystemSpeechEngine().name);
    case Speech::State::Answered:
      break;
  }
  return TheSpeech().problem;
}

void SpeakEnglish(const QString& text) {
  if (ScriptedDesktop* script = ScriptedDesktop::Current()) {
    if (script->speechPending_ || !script->speechProblem_.isEmpty()) return;
    script->spoken_.append(text);
    script->speaking_ = text;
    return;
  }
  const Speech& speech = TheSpeech();
  if (speech.state != Speech::State::Answered || !speech.problem.isEmpty()) return;
  QMetaObject::invokeMethod(
      speech.speaker, [speaker = speech.speaker, text] { speaker->Say(text); },
      Qt::QueuedConnection);
}

void StopSpeaking() {
  if (ScriptedDesktop* script = ScriptedDesktop::Current()) {
    script->speaking_.clear();
    return;
  }
  if (Speaker* speaker = TheSpeech().speaker) {
    QMetaObject::invokeMethod(
        speaker, [speaker] { speaker->Stop(); }, Qt::QueuedConnection);
  }
}

}  // namespace toolkit
