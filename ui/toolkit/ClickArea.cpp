/*
 * Emits clicked when the left button is released inside the area, not outside it.
 */
#include "ui/toolkit/ClickArea.h"

#include <QMouseEvent>

namespace toolkit {

void ClickArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

}  // namespace toolkit
