/*
 * Converts positions in twips to rectangles inside a panel and makes the framed text plates;
 * TextAt goes through In, so both get the same border shift.
 */
#include "ui/main_window/PanelLayout.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>

#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Font.h"
#include "ui/toolkit/Geometry.h"

namespace panel_layout {

QRect In(const QFrame* panel, int left, int top, int width, int height) {
  const int border = panel->frameWidth();
  // Shifted after the conversion, as frameWidth is in pixels already: a border of 2 moves the
  // rectangle 2 right and 2 down, its size unchanged.
  return toolkit::TwipsRect(left, top, width, height).translated(border, border);
}

QRect TextAt(const QFrame* panel, int left, int top) { return In(panel, left, top, 0, 0); }

QLabel* MakeTextPlate(QFrame* panel, QRect geometry, QColor background) {
  QLabel* label = toolkit::MakeLabel(panel, geometry, {}, toolkit::PGothic(20.25, true),
                                     QApplication::palette().color(QPalette::Text));
  toolkit::MakeOpaque(label, background, true);
  return label;
}

}  // namespace panel_layout
