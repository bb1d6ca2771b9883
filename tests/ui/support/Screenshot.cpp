/*
 * Renders a widget into a PNG file in a folder it creates if needed, and ends the test program
 * when the folder or the file cannot be made.
 */
#include "tests/ui/support/Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <QtGlobal>

void SaveScreenshot(QWidget* widget, const QString& name) {
  const QString folder = qEnvironmentVariable("PROVOKARO_SCREENSHOTS");
  if (folder.isEmpty()) return;
  const QDir dir(folder);
  if (!dir.mkpath(QStringLiteral("."))) qFatal("cannot create %s", qPrintable(folder));
  const QString path = dir.filePath(name + QStringLiteral(".png"));
  if (!widget->grab().save(path)) qFatal("cannot write %s", qPrintable(path));
}
