// The face the windows are drawn in on Windows: the one Windows draws its own Japanese windows in.

#include <QApplication>
#include <QFontInfo>
#include <QtTest>

#include "ui/toolkit/Font.h"

using toolkit::GothicFamily;
using toolkit::PGothic;

class FontTest : public QObject {
  Q_OBJECT

 private slots:
  void takesTheNewestInstalledFace_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("chosen");
    QTest::addRow("Windows 10 and later")
        << QStringList{"MS UI Gothic", "ＭＳ Ｐゴシック", "Meiryo UI", "Yu Gothic UI"}
        << "Yu Gothic UI";
    QTest::addRow("Windows 7 and 8")
        << QStringList{"MS UI Gothic", "ＭＳ Ｐゴシック", "Meiryo UI"} << "Meiryo UI";
    QTest::addRow("Windows Vista")
        << QStringList{"ＭＳ Ｐゴシック", "MS UI Gothic"} << "MS UI Gothic";
    QTest::addRow("none, left to Qt") << QStringList{"Tahoma", "IPAPGothic"} << "";
  }
  void takesTheNewestInstalledFace() {
    QFETCH(QStringList, installed);
    QFETCH(QString, chosen);
    QCOMPARE(GothicFamily([&](const QString& name) { return installed.contains(name); }), chosen);
  }

  // The test's fonts hold none of Windows' faces: the font is the one Qt picks, at the layout's
  // size.
  void leavesTheFaceToQtWhereWindowsHasNone() {
    const QFont font = PGothic(12, true, true);
    QCOMPARE(font.family(), QApplication::font().family());
    QCOMPARE(font.pointSizeF(), 12.0);
    QVERIFY(font.bold());
    QVERIFY(font.italic());
  }
};

QTEST_MAIN(FontTest)
#include "FontTest.moc"
