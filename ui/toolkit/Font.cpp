#include "ui/toolkit/Font.h"

#include <QFontDatabase>

namespace toolkit {

namespace {

bool IsGothic(const QString& family) {
  return family.contains(QLatin1String("Gothic"), Qt::CaseInsensitive) ||
         family.contains(QStringLiteral("ゴシック"));
}

// The faces whose widths follow each letter's, as the layout's own did.
bool IsProportional(const QString& family) {
  for (const QString& mark :
       {QStringLiteral("PGothic"), QStringLiteral("P Gothic"), QStringLiteral("UI Gothic"),
        QStringLiteral("Pゴシック"), QStringLiteral("Ｐゴシック")}) {
    if (family.contains(mark, Qt::CaseInsensitive)) return true;
  }
  return false;
}

}  // namespace

QString GothicFamily(const std::function<bool(const QString&)>& installed,
                     const QStringList& families) {
  for (const QString& family : GothicFamilies()) {
    if (installed(family)) return family;
  }
  QString gothic;
  for (const QString& family : families) {
    if (!IsGothic(family)) continue;
    if (IsProportional(family)) return family;
    if (gothic.isEmpty()) gothic = family;
  }
  return gothic;
}

QFont PGothic(double points, bool bold, bool italic) {
  // The database knows a face by its English name and by the one of the system's language.
  static const QString family =
      GothicFamily([](const QString& name) { return QFontDatabase::hasFamily(name); },
                   QFontDatabase::families());
  QFont font;
  if (!family.isEmpty()) font.setFamily(family);
  // Where there is no face to name, or a character it lacks, the system's choice is a sans serif
  // one: Wine's was a serif face for digits and Latin letters.
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace toolkit
