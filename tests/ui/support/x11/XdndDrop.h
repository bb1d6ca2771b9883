#pragma once

#include <QList>
#include <QString>

class QWidget;

// Files dragged from another X client and dropped on the widget, as a file manager does it: the
// XDND messages (enter, position, drop) sent to the widget's window through the X server, the
// list handed over as the selection text/uri-list, and the target's XdndFinished awaited, while
// this thread runs the event loop as the program's would. Gives whether the target said it took
// the drop, or fails the test when the exchange stalls.
bool XdndDropFiles(QWidget* widget, const QList<QString>& paths);
