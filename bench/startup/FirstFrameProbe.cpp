// Linked into both programs of the start-up benchmark. The learner can act once the first window
// has been painted and the event loop is free again: then the probe says "ready" on standard
// output and ends the process on the spot, so that the driver measures the start and nothing of
// the end.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

class FirstFrame : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      // Queued behind the rest of the frame: it runs when the whole window has been painted.
      QTimer::singleShot(0, [] {
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        std::_Exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool painted_ = false;
};

void InstallProbe() { QCoreApplication::instance()->installEventFilter(new FirstFrame); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
