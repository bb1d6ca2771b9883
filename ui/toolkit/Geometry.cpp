#include "ui/toolkit/Geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace toolkit {

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen->geometry();
  // The frame is only known once the window system has decorated the window; before that the
  // client size stands in for it.
  const QSize outer = window->frameGeometry().size().expandedTo(window->size());
  window->move(area.x() + (area.width() - outer.width()) / 2,
               area.y() + (area.height() - outer.height()) / 2);
}

}  // namespace toolkit
