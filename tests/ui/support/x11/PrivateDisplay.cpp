#include "tests/ui/support/x11/PrivateDisplay.h"

#include <sys/prctl.h>

#include <QStandardPaths>
#include <csignal>

PrivateDisplay::PrivateDisplay() {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) {
    failure_ = QStringLiteral("no Xvfb (Debian's xvfb)");
    return;
  }
  server_.setProcessChannelMode(QProcess::SeparateChannels);
  server_.setStandardErrorFile(QProcess::nullDevice());
  // The server ends with the test, even with a test that crashes.
  server_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
  // The server picks a display no other has and writes its number once it takes connections.
  server_.start(xvfb,
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                 QStringLiteral("1280x1024x24")});
  QByteArray number;
  while (!number.endsWith('\n') && server_.waitForReadyRead(10000)) number += server_.readAll();
  if (!number.endsWith('\n')) {
    failure_ = QStringLiteral("Xvfb does not start: ") + server_.errorString();
    return;
  }
  qputenv("DISPLAY", ":" + number.trimmed());
  qputenv("QT_QPA_PLATFORM", "xcb");
  // No session bus goes with it, which D-Bus would otherwise start through the display for Qt's xcb
  // platform, and leave an allocation of its own behind for LeakSanitizer to find.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/none");
}

PrivateDisplay::~PrivateDisplay() {
  if (server_.state() == QProcess::NotRunning) return;
  server_.terminate();
  if (!server_.waitForFinished()) server_.kill();
}
