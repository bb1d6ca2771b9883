#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QOperatingSystemVersion>
#include <QPushButton>
#include <QRegularExpression>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/MessageBox.h"
#include "ui/toolkit/Modeless.h"
#include "ui/toolkit/Program.h"
#include "ui/toolkit/ScriptedDesktop.h"
#include "ui/toolkit/Sound.h"

using namespace toolkit;

namespace {

QList<QSoundEffect*> Effects() { return qApp->findChildren<QSoundEffect*>(); }

// A tenth of a second of a quiet tone, 16-bit mono PCM at 8 kHz.
void WriteTone(const QString& path) {
  constexpr int kSamples = 800;
  QByteArray data;
  QDataStream out(&data, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("RIFF", 4);
  out << quint32(36 + 2 * kSamples);
  out.writeRawData("WAVEfmt ", 8);
  out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2)
      << quint16(16);
  out.writeRawData("data", 4);
  out << quint32(2 * kSamples);
  for (int i = 0; i < kSamples; ++i) out << qint16(i % 20 < 10 ? 1000 : -1000);
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(data);
}

}  // namespace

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

  // Without a script: the sound machinery itself, on whatever audio output there is.
  void preparedSoundIsLoadedBeforeItPlays() {
    QTemporaryDir dir;
    const QString path = dir.filePath("a");
    WriteTone(path);
    const qsizetype before = Effects().size();

    PrepareSound(path);

    QCOMPARE(Effects().size(), before + 1);
    QSoundEffect* effect = Effects().last();
    QCOMPARE(effect->source(), QUrl::fromLocalFile(path));
    QVERIFY(!effect->isPlaying());
    QTRY_COMPARE(effect->status(), QSoundEffect::Ready);
    PlaySoundAsync(path);
    QCOMPARE(Effects().size(), before + 1);
  }

  void missingSoundIsSilent() {
    // Qt would log its failed load from its loading thread, a moment later.
    QTest::failOnWarning(QRegularExpression(".*"));
    const qsizetype before = Effects().size();

    PrepareSound("/nowhere/wav/a");
    PlaySoundAsync("/nowhere/wav/a2");

    QTest::qWait(300);
    QCOMPARE(Effects().size(), before);
  }

  // The desktop matches the windows to the entry the install puts in share/applications.
  void windowsNameTheDesktopEntry() {
    if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows) {
      QSKIP(
          "Windows has no desktop entries: the installer's Start menu shortcut names the program");
    }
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

  // Centred before it is shown, as the windows do in their Form_Load, the window stands centred
  // with its frame once it is shown framed.
  void centresOnScreen() {
    QWidget window;
    window.resize(300, 200);
    CentreOnScreen(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.frameGeometry().size() != window.size());
    QCOMPARE(window.frameGeometry().center(), window.screen()->geometry().center());
  }
};

QTEST_MAIN(ToolkitTest)
#include "ToolkitTest.moc"
