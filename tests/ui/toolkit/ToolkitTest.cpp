#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "ui/toolkit/Font.h"
#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/MessageBox.h"
#include "ui/toolkit/Modeless.h"
#include "ui/toolkit/Program.h"
#include "ui/toolkit/ScriptedDesktop.h"
#include "ui/toolkit/Sound.h"

using namespace toolkit;

class ToolkitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(*qApp); }

  void twipsToPixels_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::addRow("main window width") << 9585 << 639;
    QTest::addRow("reaction picture") << 2955 << 197;
    QTest::addRow("hint button") << 855 << 57;
    QTest::addRow("rounds to nearest") << 9705 << 647;
    QTest::addRow("zero") << 0 << 0;
  }
  void twipsToPixels() {
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(TwipsToPixels(twips), pixels);
  }

  void scriptedMessageBoxRecordsAndAnswers() {
    ScriptedDesktop desktop;
    desktop.AnswerNext(kMsgCancel);
    desktop.AnswerNext(kMsgOk);
    QCOMPARE(MsgBox("a\rb", MsgButtons::OkCancel, "RESET"), kMsgCancel);
    QCOMPARE(MsgBox("c"), kMsgOk);
    QCOMPARE(desktop.Messages().size(), 2);
    QCOMPARE(desktop.Messages()[0].text, QString("a\rb"));
    QCOMPARE(desktop.Messages()[0].title, QString("RESET"));
    QCOMPARE(desktop.Messages()[1].title, QString("ProVokaro2"));
    QVERIFY(desktop.Messages()[1].buttons == MsgButtons::Ok);
  }

  void scriptedDesktopRecordsNoise() {
    ScriptedDesktop desktop;
    Beep();
    PlaySoundAsync("/nowhere/wav/a");
    EndProgram();
    QCOMPARE(desktop.Beeps(), 1);
    QCOMPARE(desktop.Sounds(), QStringList{"/nowhere/wav/a"});
    QCOMPARE(desktop.Ends(), 1);
  }

  // The real box, answered the way a learner would: CR becomes a line break, no icon, the
  // default title, and the close box counts as Cancel.
  void realMessageBox_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("close");
    QTest::addColumn<int>("answer");
    QTest::addRow("OK clicked") << int(MsgButtons::OkCancel) << false << kMsgOk;
    QTest::addRow("OK/Cancel closed") << int(MsgButtons::OkCancel) << true << kMsgCancel;
    QTest::addRow("OK closed") << int(MsgButtons::Ok) << true << kMsgOk;
  }
  void realMessageBox() {
    QFETCH(int, buttons);
    QFETCH(bool, close);
    QFETCH(int, answer);
    QString shownText, shownTitle;
    int icon = -1;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      shownText = box->text();
      shownTitle = box->windowTitle();
      icon = box->icon();
      if (close) {
        box->close();
      } else {
        box->buttons().first()->click();
      }
    });
    QCOMPARE(MsgBox("一行目\r二行目", MsgButtons(buttons)), answer);
    QCOMPARE(shownText, QString("一行目\n二行目"));
    QCOMPARE(shownTitle, QString("ProVokaro2"));
    QCOMPARE(icon, int(QMessageBox::NoIcon));
  }

  void missingSoundIsSilent() { PlaySoundAsync("/nowhere/wav/a2"); }

  void gothicFallsBackToIpaFont() {
    const QFont font = PGothic(12, true);
    QCOMPARE(QFontInfo(font).family(), QString("IPAPGothic"));
    QVERIFY(QFontInfo(font).bold());
    QCOMPARE(font.pointSizeF(), 12.0);
  }

  // The desktop matches the windows to the entry the install puts in share/applications.
  void windowsNameTheDesktopEntry() {
    QVERIFY(QFile::exists(QStringLiteral(DESKTOP_DIR "/") + QGuiApplication::desktopFileName() +
                          ".desktop"));
  }

  void modelessWindowIsMadeOnceWhileOpen() {
    QPointer<QLabel> window;
    int made = 0;
    auto make = [&] {
      ++made;
      return new QLabel("x");
    };
    ShowModeless(window, make)->setText("typed");
    ShowModeless(window, make);
    QCOMPARE(made, 1);
    QCOMPARE(window->text(), QString("typed"));
    window->close();
    QTRY_VERIFY(!window);
    ShowModeless(window, make);
    QCOMPARE(made, 2);
    QCOMPARE(window->text(), QString("x"));
    window->close();
  }

  void centresOnScreen() {
    QWidget window;
    window.resize(300, 200);
    CentreOnScreen(&window);
    const QRect screen = window.screen()->geometry();
    QCOMPARE(window.frameGeometry().center().x(), screen.center().x());
  }
};

QTEST_MAIN(ToolkitTest)
#include "ToolkitTest.moc"
