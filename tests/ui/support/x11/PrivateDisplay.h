#pragma once

#include <QProcess>
#include <QString>

// An X server of the test's own (Xvfb), with no window manager, for what only a real display
// does: the drag and drop between two X clients above all. Make it before the application, which
// it points at the server (DISPLAY, and the xcb platform in place of the offscreen one), with no
// session bus.
class PrivateDisplay {
 public:
  PrivateDisplay();
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // Empty while the server runs, otherwise why there is none.
  const QString& Failure() const { return failure_; }

 private:
  QProcess server_;
  QString failure_;
};
