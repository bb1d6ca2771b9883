#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>
#include <functional>
#include <initializer_list>
#include <span>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Builders for the few kinds of control the windows are made of. Geometry is in pixels of the
// parent; every control starts shown, and later siblings lie above earlier ones.
namespace toolkit {

// A panel with a background of its own, optionally framed by a thin single line.
QFrame* MakePanel(QWidget* parent, QRect geometry, QColor background, bool border = false);
// The same look and place for a panel of a class of its own.
void StylePanel(QFrame* panel, QRect geometry, QColor background, bool border = false);

// A transparent label drawing only its text. Pass an empty size to size it to its text.
QLabel* MakeLabel(QWidget* parent, QRect geometry, const QString& text, const QFont& font,
                  QColor textColour);

// Gives a label a background of its own, optionally with a thin single-line border.
void MakeOpaque(QLabel* label, QColor background, bool border);

// A button with a caption on a face of the given colour, captioned in the system's button text
// colour.
QPushButton* MakeButton(QWidget* parent, QRect geometry, const QString& caption, const QFont& font,
                        QColor face);

// A button of a control array: its caption and its place.
struct ButtonPlace {
  QString caption;
  QRect geometry;
};

// The buttons of a control array: buttons[i] is made from places[i]. They are made in the order
// `stacking` gives, as a later sibling lies above an earlier one, and a click on buttons[i] calls
// clicked(i).
void MakeButtonArray(QWidget* parent, std::span<QPushButton*> buttons,
                     std::span<const ButtonPlace> places, std::initializer_list<int> stacking,
                     const QFont& font, QColor face, const std::function<void(int)>& clicked);

// The tab key takes the focus from each widget to the next, in this order.
void ChainTabOrder(std::initializer_list<QWidget*> widgets);

// A single-line text box with a flat single-line border. Coming into focus it keeps its cursor
// and never selects its text by itself.
QLineEdit* MakeTextBox(QWidget* parent, QRect geometry, const QFont& font);

// Gives a text box made by MakeTextBox a background colour of its own.
void SetBoxBackground(QLineEdit* box, QColor background);

// A picture drawn from the top-left corner of its box and cut at the box's edges. It is rendered
// when it is first drawn: most of the pictures start hidden, and some never show in a run.
QLabel* MakePicture(QWidget* parent, QRect geometry, const QString& svgResource);

// An icon that renders the picture at the size it is drawn at, when it is first drawn at that
// size.
QIcon SvgIcon(const QString& svgResource);

void SetBackground(QWidget* widget, QColor background);

// Gives a control the name the layout gives it ("ComS(1)" for an element of an array), by which
// tests find it.
template <typename Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(QString::fromUtf8(name));
  return control;
}
void SetTextColour(QWidget* widget, QColor colour);

}  // namespace toolkit
