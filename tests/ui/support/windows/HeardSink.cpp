#include "tests/ui/support/HeardSink.h"

#include <windows.h>

#include <QFile>
#include <QTimer>
#include <QtTest>
#include <utility>

// The recording that cmake/HeardUnderWine.sh keeps of its server's monitor, from before the
// suite starts to after it ends, read from where it stands as a recording begins.
struct HeardSink::Monitor {
  QFile recording;
  QTimer reading;
};

HeardSink::HeardSink() : monitor_(std::make_unique<Monitor>()) {
  const QString path = qEnvironmentVariable("PROVOKARO_HEARD");
  if (path.isEmpty()) {
    failure_ = QStringLiteral(
        "no sound server: under Wine, cmake/HeardUnderWine.sh gives the suite one (it needs "
        "Debian's pulseaudio and pulseaudio-utils)");
    return;
  }
  monitor_->recording.setFileName(path);
  if (!monitor_->recording.open(QIODevice::ReadOnly)) {
    failure_ = QStringLiteral("the sound server's recording cannot be read: ") + path;
  }
}

HeardSink::~HeardSink() = default;

void HeardSink::Record() {
  recording_ = {};
  recording_.start = Clock::time_point::max();
  pending_.clear();
  QFile& file = monitor_->recording;
  // From a whole sample on: the recorder writes whole ones, but may be in the middle of one.
  QVERIFY(file.seek(file.size() / 2 * 2));
  QObject::connect(&monitor_->reading, &QTimer::timeout,
                   [this, &file] { Heard(file.readAll(), Clock::now()); });
  monitor_->reading.start(5);
  // Nothing may play before the recorder hears.
  QTRY_VERIFY(!recording_.samples.empty());
}

HeardSink::Recording HeardSink::Stop() {
  Heard(monitor_->recording.readAll(), Clock::now());
  monitor_->reading.stop();
  monitor_->reading.disconnect();
  return std::exchange(recording_, {});
}

QString SpeechUnheard() {
  // Wine's own ntdll tells Wine's version, which Windows' does not.
  if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") == nullptr) return {};
  return QStringLiteral(
      "Wine's speech API hangs Qt's sapi engine: the spoken word is heard on "
      "Windows itself only");
}
