#pragma once

#include <QColor>
#include <QRect>

class QFrame;
class QLabel;

// The colours and the placing of controls that the main window and its panels share.
namespace panel_layout {

inline const QColor kWindowGreen(134, 162, 147);
inline const QColor kPanelGreen(105, 150, 132);
inline const QColor kCream(233, 232, 190);
inline const QColor kYellow(255, 255, 0);
inline const QColor kRed(255, 0, 0);

// A rectangle in twips within a panel. Inside a bordered panel the children are placed within
// the border, so the border never covers them.
QRect In(const QFrame* panel, int left, int top, int width, int height);

// The place of a label that takes the size of its caption.
QRect TextAt(const QFrame* panel, int left, int top);

// A label showing a question or an answer: opaque, framed by a single line.
QLabel* MakeTextPlate(QFrame* panel, QRect geometry, QColor background);

}  // namespace panel_layout
