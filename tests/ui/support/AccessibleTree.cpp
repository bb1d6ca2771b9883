/*
 * Lists the visible controls that have no accessible name by walking a window's accessible tree
 * from its root, parents before children. A nameless container is not listed, but its children are
 * still visited.
 */
#include "tests/ui/support/AccessibleTree.h"

#include <QAccessible>
#include <QWidget>

namespace {

// The class is compared exactly: a subclass of QWidget without a name is listed, unless its role
// is the menu bar.
bool HoldsOthersOnly(const QAccessibleInterface& node) {
  const QObject* object = node.object();
  return node.role() == QAccessible::MenuBar ||
         (object && object->metaObject() == &QWidget::staticMetaObject);
}

void Walk(QAccessibleInterface* node, QStringList& unnamed) {
  if (!node || node->state().invisible) return;
  if (node->text(QAccessible::Name).trimmed().isEmpty() && !HoldsOthersOnly(*node)) {
    const QObject* object = node->object();
    unnamed << (object ? QStringLiteral("%1 (%2)").arg(
                             object->objectName(), QLatin1String(object->metaObject()->className()))
                       : QStringLiteral("(an object of no widget, role %1)").arg(node->role()));
  }
  for (int i = 0; i < node->childCount(); ++i) Walk(node->child(i), unnamed);
}

}  // namespace

QStringList UnnamedControls(QWidget* window) {
  QStringList unnamed;
  Walk(QAccessible::queryAccessibleInterface(window), unnamed);
  return unnamed;
}
