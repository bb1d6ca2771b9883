#pragma once

#include <QWidget>

namespace toolkit {

// An area that draws nothing and reports a click on it.
class ClickArea : public QWidget {
  Q_OBJECT

 public:
  explicit ClickArea(QWidget* parent) : QWidget(parent) {}

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace toolkit
