/*
 * Runs a private PulseAudio server with a null sink and records that sink's monitor through parec.
 * The constructor starts the server, points PULSE_SERVER at its socket and waits until it answers;
 * if that fails, failure_ holds the reason. Record starts a recorder whose output goes to Heard as
 * the event loop runs, and Stop takes the last of it and hands the recording over.
 */
#include "tests/ui/support/HeardSink.h"

#include <sys/prctl.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <csignal>
#include <utility>

namespace {

constexpr int kStartMilliseconds = 10000;

}  // namespace

// A server of the test's own, and a recorder of its sink's monitor for each recording.
struct HeardSink::Monitor {
  // Members are destroyed in reverse order, so the folder with the socket and the server's state
  // is removed only after both processes are gone.
  QTemporaryDir dir;
  QProcess server;
  QProcess recorder;
};

HeardSink::HeardSink() : monitor_(std::make_unique<Monitor>()) {
  const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
  if (pulseaudio.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
    failure_ = QStringLiteral("no pulseaudio and parec (Debian's pulseaudio, pulseaudio-utils)");
    return;
  }
  const QTemporaryDir& dir = monitor_->dir;
  const QString socket = dir.filePath(QStringLiteral("native"));
  QFile script(dir.filePath(QStringLiteral("heard.pa")));
  if (!script.open(QIODevice::WriteOnly)) qFatal("cannot write the sound server's script");
  // The sink's name must match the device heard.monitor that Record asks for. As the default sink,
  // it gets the sound of programs that choose no device.
  script.write(QStringLiteral("load-module module-null-sink sink_name=heard\n"
                              "load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n"
                              "set-default-sink heard\n")
                   .arg(socket)
                   .toUtf8());
  script.close();

  // What the server keeps goes into the test's folder, never the user's own; without a session
  // bus it cannot meet the user's own server either.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), dir.path());
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
  environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir.filePath(QStringLiteral("run")));
  environment.insert(QStringLiteral("PULSE_STATE_PATH"), dir.filePath(QStringLiteral("state")));
  for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "PULSE_SERVER"}) {
    environment.remove(QString::fromLatin1(name));
  }
  QProcess& server = monitor_->server;
  server.setProcessEnvironment(environment);
  server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // The server ends with the test, even with a test that crashes.
  server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
  // Root is warned against, not refused, without --system: the suites run as root in CI.
  server.start(pulseaudio,
               {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                QStringLiteral("--realtime=no"), QStringLiteral("--high-priority=no"),
                QStringLiteral("--log-level=error"), QStringLiteral("-F"), script.fileName()});
  if (!server.waitForStarted()) {
    failure_ = QStringLiteral("pulseaudio does not start: ") + server.errorString();
    return;
  }
  // Set before the first pactl, which inherits it, as parec does later; both would otherwise look
  // for another server.
  qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
  QElapsedTimer waited;
  waited.start();
  // A started process may not have its socket ready yet, so pactl is run again, 20 ms after each
  // failure, until it exits with 0. A server that has ended stops the wait early.
  do {
    QProcess info;
    info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    if (info.waitForFinished() && info.exitStatus() == QProcess::NormalExit &&
        info.exitCode() == 0) {
      return;
    }
    QThread::msleep(20);
  } while (waited.elapsed() < kStartMilliseconds && server.state() == QProcess::Running);
  failure_ = QStringLiteral("pulseaudio does not answer on ") + socket;
}

HeardSink::~HeardSink() {
  // The recorder goes first, while its server still runs. After a failed start neither may be
  // running, and both are skipped.
  for (QProcess* process : {&monitor_->recorder, &monitor_->server}) {
    if (process->state() == QProcess::NotRunning) continue;
    process->terminate();
    if (!process->waitForFinished()) process->kill();
  }
}

void HeardSink::Record() {
  recording_ = {};
  // Heard keeps the earliest bound it works out, so the start begins at the latest possible time.
  // If 2205 samples, 0.1 s at kRate, have come by time t, it drops to t less 0.1 s.
  recording_.start = Clock::time_point::max();
  QProcess& recorder = monitor_->recorder;
  QObject::connect(&recorder, &QProcess::readyReadStandardOutput,
                   [this, &recorder] { Heard(recorder.readAllStandardOutput(), Clock::now()); });
  recorder.start(QStringLiteral("parec"),
                 {QStringLiteral("--device=heard.monitor"), QStringLiteral("--raw"),
                  QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                  QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--latency-msec=10")});
  QVERIFY2(recorder.waitForStarted(), qPrintable(recorder.errorString()));
  // Nothing may play before the recorder hears.
  QTRY_VERIFY(!recording_.samples.empty());
}

HeardSink::Recording HeardSink::Stop() {
  QProcess& recorder = monitor_->recorder;
  // Waits up to 100 ms for sound still on its way. What arrives during the wait may already go to
  // Heard through the connection; the next line takes whatever is left.
  recorder.waitForReadyRead(100);
  Heard(recorder.readAllStandardOutput(), Clock::now());
  // Without this, output arriving while the recorder ends would still be added, and the next
  // Record would connect a second time.
  recorder.disconnect();
  recorder.terminate();
  recorder.waitForFinished();
  return std::exchange(recording_, {});
}

QString SpeechUnheard() { return {}; }
