#include "tests/ui/support/Drop.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <QWindow>

bool DropFiles(QWidget* widget, const QList<QString>& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data.setUrls(urls);
  const QPoint centre = widget->rect().center();
  QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &enter);
  if (!enter.isAccepted()) return false;
  const QPointer<QWindow> window = widget->window()->windowHandle();
  QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &drop);
  // The system's drop ends by answering the drag's source from the window dropped on, through its
  // native window: one closed meanwhile has none left (and X11's drop crashes on it).
  if (window && !window->handle()) {
    QTest::qFail("the window was closed while its drop was still being delivered", __FILE__,
                 __LINE__);
    return false;
  }
  // What the drop leaves for the event loop runs as it would once the drop is over.
  QCoreApplication::processEvents();
  return drop.isAccepted();
}
