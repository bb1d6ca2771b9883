#pragma once

#include <QList>
#include <QString>

class QWidget;

// Drags the files onto the widget and drops them there, as a file manager does. Gives whether the
// widget took the drag; a drag it refuses is not dropped.
bool DropFiles(QWidget* widget, const QList<QString>& paths);
