// Where the system has no speech engine, the toolkit says so in the learner's words and speaks
// nothing. A process of its own, since the toolkit looks for the engine only once.

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/toolkit/Speech.h"

class SpeechWithoutEngineTest : public QObject {
  Q_OBJECT

 private slots:
  void noEngineIsSaid() {
    // No plugin of Qt's can be found from here on: the engine's neither.
    QTemporaryDir empty;
    QCoreApplication::setLibraryPaths({empty.path()});
    QTRY_COMPARE(toolkit::EnglishSpeechProblem(),
                 QStringLiteral("音声合成エンジン %1 が見つからないため、英単語を発音できません。")
                     .arg(toolkit::SystemSpeechEngine().name));
    toolkit::SpeakEnglish(QStringLiteral("apple"));
    toolkit::StopSpeaking();
  }
};

QTEST_MAIN(SpeechWithoutEngineTest)
#include "SpeechWithoutEngineTest.moc"
