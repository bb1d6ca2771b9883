// The face the windows are drawn in on Linux.

#include <QApplication>
#include <QFontInfo>
#include <QtTest>

#include "ui/toolkit/Font.h"

using toolkit::GothicFamily;
using toolkit::PGothic;

// Checks the choice of face against made-up lists of installed fonts, then the font Qt really
// matches, which needs IPAPGothic on the machine.
class FontTest : public QObject {
  Q_OBJECT

 private slots:
  void takesTheFirstInstalledFace_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("chosen");
    // IPAPGothic is listed first yet loses: preference decides, not list order.
    QTest::addRow("the face the layout was made in")
        << QStringList{"IPAPGothic", "ＭＳ Ｐゴシック"} << "ＭＳ Ｐゴシック";
    QTest::addRow("its stand-in") << QStringList{"DejaVu Sans", "IPAPGothic"} << "IPAPGothic";
    // VL PGothic must win although IPAGothic is listed before it.
    QTest::addRow("neither: another Gothic face")
        << QStringList{"DejaVu Sans", "IPAGothic", "VL PGothic"} << "VL PGothic";
    QTest::addRow("no Gothic face, left to Qt") << QStringList{"DejaVu Sans"} << "";
  }
  void takesTheFirstInstalledFace() {
    QFETCH(QStringList, installed);
    QFETCH(QString, chosen);
    // One list serves both arguments, so the machine's own fonts play no part.
    QCOMPARE(GothicFamily([&](const QString& name) { return installed.contains(name); }, installed),
             chosen);
  }

  // Debian's fonts-ipafont-gothic, which the package depends on.
  void drawsInIpaFontAtTheLayoutsSize() {
    const QFont font = PGothic(12, true);
    // QFontInfo reports the matched face; QFont::family() would only repeat the requested one.
    QCOMPARE(QFontInfo(font).family(), QString("IPAPGothic"));
    QVERIFY(QFontInfo(font).bold());
    QCOMPARE(font.pointSizeF(), 12.0);
  }
};

QTEST_MAIN(FontTest)
#include "FontTest.moc"
