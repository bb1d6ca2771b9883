#include "ui/toolkit/Controls.h"

#include <QFocusEvent>
#include <QFrame>
#include <QIconEngine>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <cassert>
#include <limits>
#include <utility>

namespace toolkit {

namespace {

void Place(QWidget* widget, QRect geometry) {
  if (geometry.size().isEmpty()) {
    widget->adjustSize();
    widget->move(geometry.topLeft());
  } else {
    widget->setGeometry(geometry);
  }
}

// A text box's style sheet draws its border; with a style sheet in force the box no longer takes
// its background from the palette, so the sheet carries that colour too.
QString BoxStyle(const QString& background) {
  return QStringLiteral("QLineEdit { border: 1px solid black; %1 }").arg(background);
}

// A text box that keeps its cursor when the focus comes to it from elsewhere. Qt's own selects
// its whole text when tabbed into, and also when hiding a page moves the focus into it, so that
// the learner's next key would silently replace what it holds.
class TextBox : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QFocusEvent keepCursor(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&keepCursor);
  }
};

// The picture scaled to `size`, or at its own size.
QPixmap Render(const QString& svgResource, QSize size = {}) {
  QSvgRenderer renderer(svgResource);
  QPixmap pixmap(size.isEmpty() ? renderer.defaultSize() : size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}

// Rendered when first painted, not when shown: a picture shown together with a sound must not
// hold the sound back.
class Picture : public QLabel {
 public:
  Picture(QString svgResource, QWidget* parent)
      : QLabel(parent), svgResource_(std::move(svgResource)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (rendered_.isNull()) rendered_ = Render(svgResource_);
    QPainter(this).drawPixmap(contentsRect().topLeft(), rendered_);
  }

 private:
  QString svgResource_;
  QPixmap rendered_;
};

// Renders in every mode alike: no control of the program that shows a picture is ever disabled.
// Qt's own SVG icons would do the same but come with a plugin to find and load first.
class SvgIconEngine : public QIconEngine {
 public:
  explicit SvgIconEngine(QString svgResource) : svgResource_(std::move(svgResource)) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    if (rendered_.size() != size) rendered_ = Render(svgResource_, size);
    return rendered_;
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }
  QIconEngine* clone() const override { return new SvgIconEngine(svgResource_); }

 private:
  QString svgResource_;
  QPixmap rendered_;
};

}  // namespace

void SetBackground(QWidget* widget, QColor background) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::Button, background);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void SetTextColour(QWidget* widget, QColor colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

void StylePanel(QFrame* panel, QRect geometry, QColor background, bool border) {
  SetBackground(panel, background);
  if (border) {
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(1);
  }
  panel->setGeometry(geometry);
}

QFrame* MakePanel(QWidget* parent, QRect geometry, QColor background, bool border) {
  auto* panel = new QFrame(parent);
  StylePanel(panel, geometry, background, border);
  return panel;
}

QLabel* MakeLabel(QWidget* parent, QRect geometry, const QString& text, const QFont& font,
                  QColor textColour) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  SetTextColour(label, textColour);
  Place(label, geometry);
  return label;
}

void MakeOpaque(QLabel* label, QColor background, bool border) {
  SetBackground(label, background);
  if (border) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
  }
}

QPushButton* MakeButton(QWidget* parent, QRect geometry, const QString& caption, const QFont& font,
                        QColor face) {
  auto* button = new QPushButton(caption, parent);
  button->setFont(font);
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, face);
  button->setPalette(palette);
  button->setGeometry(geometry);
  return button;
}

void MakeButtonArray(QWidget* parent, std::span<QPushButton*> buttons,
                     std::span<const ButtonPlace> places, std::initializer_list<int> stacking,
                     const QFont& font, QColor face, const std::function<void(int)>& clicked) {
  assert(buttons.size() == places.size() && stacking.size() == places.size());
  for (const int i : stacking) {
    const auto index = static_cast<std::size_t>(i);
    buttons[index] = MakeButton(parent, places[index].geometry, places[index].caption, font, face);
    QObject::connect(buttons[index], &QPushButton::clicked, parent, [clicked, i] { clicked(i); });
  }
}

void ChainTabOrder(std::initializer_list<QWidget*> widgets) {
  QWidget* previous = nullptr;
  for (QWidget* widget : widgets) {
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

QLineEdit* MakeTextBox(QWidget* parent, QRect geometry, const QFont& font) {
  auto* box = new TextBox(parent);
  // A line edit cuts what it is given to 32767 characters by default; a stored meaning may be
  // longer, and must come back from the box whole.
  box->setMaxLength(std::numeric_limits<int>::max());
  box->setFont(font);
  box->setFrame(false);
  box->setStyleSheet(BoxStyle({}));
  box->setGeometry(geometry);
  return box;
}

void SetBoxBackground(QLineEdit* box, QColor background) {
  box->setStyleSheet(BoxStyle(QStringLiteral("background: %1;").arg(background.name())));
}

QLabel* MakePicture(QWidget* parent, QRect geometry, const QString& svgResource) {
  auto* picture = new Picture(svgResource, parent);
  picture->setGeometry(geometry);
  return picture;
}

QIcon SvgIcon(const QString& svgResource) { return QIcon(new SvgIconEngine(svgResource)); }

}  // namespace toolkit
