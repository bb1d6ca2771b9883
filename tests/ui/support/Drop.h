#pragma once

#include <QList>
#include <QString>

class QWidget;

// Drags the files onto the widget and drops them there, as a file manager does, then lets the
// event loop go on once, as it would after the drop. Gives whether the widget took the drag; a
// drag it refuses is not dropped. Fails the test when the widget's window closes before its drop
// has been delivered, which a real drop does not survive.
bool DropFiles(QWidget* widget, const QList<QString>& paths);
