/*
 * Turns a text into an accessibility event for a screen reader. Say stores the text and raises
 * ObjectShow on the announcer; the Notification registered for it in the constructor then answers
 * with the stored text.
 */
#include "ui/toolkit/Announcer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

#include "ui/toolkit/ScriptedDesktop.h"

namespace toolkit {

namespace {

// Its object is the Announcer the constructor demands, which the cast in text() relies on.
class Notification : public QAccessibleObject {
 public:
  explicit Notification(Announcer* announcer) : QAccessibleObject(announcer) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(object()->parent());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? static_cast<const Announcer*>(object())->Text() : QString();
  }
};

}  // namespace

Announcer::Announcer(QWidget* window) : QObject(window) {
  // Qt's cache owns the interface from now on, and drops it with this object.
  QAccessible::registerAccessibleInterface(new Notification(this));
}

void Announcer::Say(const QString& text) {
  // Stored before the event goes out, since the interface reads the text only when asked.
  text_ = text;
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  // With a scripted desktop the text is read through the same interface but recorded there, and no
  // event is sent.
  if (ScriptedDesktop* script = ScriptedDesktop::Current()) {
    script->announced_.append(shown.accessibleInterface()->text(QAccessible::Name));
    return;
  }
  QAccessible::updateAccessibility(&shown);
}

}  // namespace toolkit
