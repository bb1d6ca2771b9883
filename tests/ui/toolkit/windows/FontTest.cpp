// The face the windows and the message boxes are drawn in on Windows: the one Windows draws its own
// Japanese windows in, else a Gothic face there is, for every script. Run on Windows' own platform,
// so that the faces are the system's (under Wine, Wine's and those of Linux it lends).

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QRawFont>
#include <QtTest>

#include "ui/toolkit/Font.h"
#include "ui/toolkit/Program.h"

using toolkit::GothicFamily;
using toolkit::PGothic;

class FontTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { toolkit::SetUpApplication(*qApp); }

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
    QTest::addRow("none of them: a Gothic face, a proportional one first")
        << QStringList{"Tahoma", "IPAGothic", "IPAPGothic"} << "IPAPGothic";
    QTest::addRow("none of them: any Gothic face")
        << QStringList{"Tahoma", "IPAGothic"} << "IPAGothic";
    QTest::addRow("no Gothic face, left to Qt") << QStringList{"Tahoma", "Times New Roman"} << "";
  }
  void takesTheNewestInstalledFace() {
    QFETCH(QStringList, installed);
    QFETCH(QString, chosen);
    QCOMPARE(GothicFamily([&](const QString& name) { return installed.contains(name); }, installed),
             chosen);
  }

  // Latin letters and digits as well as Japanese, in the windows and in the message boxes: a
  // fresh Wine has none of Windows' faces, and drew the digits in a serif face there.
  void drawsEveryScriptInTheChosenFace() {
    const QString chosen =
        GothicFamily([](const QString& name) { return QFontDatabase::hasFamily(name); },
                     QFontDatabase::families());
    QVERIFY(!chosen.isEmpty());
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("ProVokaro2"),
                    QStringLiteral("登録単語数　4803"));
    const auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(text);
    for (const QFont& font : {PGothic(12, true), text->font()}) {
      for (const QFontDatabase::WritingSystem script :
           {QFontDatabase::Latin, QFontDatabase::Japanese}) {
        QCOMPARE(QRawFont::fromFont(font, script).familyName(), chosen);
      }
    }
    QCOMPARE(PGothic(12, true).pointSizeF(), 12.0);
  }
};

QTEST_MAIN(FontTest)
#include "FontTest.moc"
