#include "ui/toolkit/Geometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace toolkit {

namespace {

void Centre(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen->geometry();
  // Before the window system has framed the window its frame is its client area.
  const QSize outer = window->frameGeometry().size();
  // A window's position is that of its frame.
  window->move(area.x() + (area.width() - outer.width()) / 2,
               area.y() + (area.height() - outer.height()) / 2);
}

// Centres the window once more when the window system first shows it, by then with the frame it
// has put round it: the native window, made when the window is first shown, is exposed only once
// it is framed.
class CentreWhenFramed : public QObject {
 public:
  explicit CentreWhenFramed(QWidget* window) : QObject(window), window_(window) {
    if (QWindow* native = window_->windowHandle()) {
      native->installEventFilter(this);
    } else {
      window_->installEventFilter(this);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    QWindow* native = window_->windowHandle();
    if (watched == window_ && event->type() == QEvent::Show) {
      window_->removeEventFilter(this);
      native->installEventFilter(this);
    } else if (watched == native && event->type() == QEvent::Expose && native->isExposed()) {
      native->removeEventFilter(this);
      Centre(window_);
      deleteLater();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* window_;
};

}  // namespace

void CentreOnScreen(QWidget* window) {
  Centre(window);
  if (!window->windowHandle() || !window->windowHandle()->isExposed()) new CentreWhenFramed(window);
}

}  // namespace toolkit
