#pragma once

#include <QStringList>

class QWidget;

// The controls of `window` on show that a screen reader, walking the window's accessible tree as
// Qt gives it, finds without a name to say: each as its object's name and class, "TxtA1
// (QLineEdit)". Qt's plain widgets that only hold others (a window's central widget, a chart's
// viewport) are no controls, and neither is the menu bar, whose menus carry the names.
QStringList UnnamedControls(QWidget* window);
