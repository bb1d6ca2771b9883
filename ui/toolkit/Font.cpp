#include "ui/toolkit/Font.h"

#include <QFontDatabase>

namespace toolkit {

QFont PGothic(double points, bool bold, bool italic) {
  static const QString family = QFontDatabase::hasFamily(QStringLiteral("ＭＳ Ｐゴシック"))
                                    ? QStringLiteral("ＭＳ Ｐゴシック")
                                    : QStringLiteral("IPAPGothic");
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace toolkit
