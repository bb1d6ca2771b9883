#include "ui/toolkit/Font.h"

#include <QFontDatabase>

namespace toolkit {

QString GothicFamily(const std::function<bool(const QString&)>& installed) {
  for (const QString& family : GothicFamilies()) {
    if (installed(family)) return family;
  }
  return {};
}

QFont PGothic(double points, bool bold, bool italic) {
  // The database knows a face by its English name and by the one of the system's language.
  static const QString family =
      GothicFamily([](const QString& name) { return QFontDatabase::hasFamily(name); });
  QFont font;
  if (!family.isEmpty()) font.setFamily(family);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace toolkit
