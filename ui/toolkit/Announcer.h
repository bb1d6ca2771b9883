#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace toolkit {

// What a window has a screen reader say unasked, wherever the focus is, as a live region's change
// is said: the verdict of a typed answer, an answer called up. Qt 6.4 has no announcement of its
// own; what the readers say unasked is a notification coming on show. So each window keeps one,
// apart from its controls: it takes no room, draws nothing, and stands in no walk of the window's
// tree, but has the window for its parent, so that a reader knows whose it is.
class Announcer : public QObject {
 public:
  explicit Announcer(QWidget* window);

  // The notification says `text`, and comes on show again.
  void Say(const QString& text);

  // What it says, also to a reader that asks later.
  const QString& Text() const { return text_; }

 private:
  QString text_;
};

}  // namespace toolkit
