/*
 * Tests the toolkit's message boxes, sounds, speech, announcer, wave reader and window helpers.
 * While a ScriptedDesktop is alive, the calls are recorded and answered by it, and the test reads
 * the record back; the tests without one exercise the real box, voice look-up and sound code. The
 * wave files are put together in memory by the helpers at the top, from integers up to chunks and
 * whole files, so that each table row can be malformed in just one way.
 */
#include <QAccessible>
#include <QApplication>
#include <QAudioSink>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QOperatingSystemVersion>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "ui/toolkit/Announcer.h"
#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/MessageBox.h"
#include "ui/toolkit/Modeless.h"
#include "ui/toolkit/Program.h"
#include "ui/toolkit/ScriptedDesktop.h"
#include "ui/toolkit/Sound.h"
#include "ui/toolkit/Speech.h"
#include "ui/toolkit/Wave.h"

using namespace toolkit;

namespace {

// The audio streams that hang below the application object. Comparing their number before and
// after a call shows whether it left one behind.
QList<QAudioSink*> Sinks() { return qApp->findChildren<QAudioSink*>(); }

// The lowest `size` bytes of the value, least significant first: 22050 is 0x5622, so four bytes
// give 22 56 00 00.
QByteArray LittleEndian(quint32 value, int size) {
  QByteArray bytes;
  for (int i = 0; i < size; ++i) bytes += char((value >> (8 * i)) & 0xff);
  return bytes;
}

// The length is given apart from the body so that a test can state a false one. A body of odd size
// gets a padding byte that the length does not count: "abc" has length 3 but takes 4 bytes after
// the 8 of the header.
QByteArray Chunk(const QByteArray& id, const QByteArray& body, quint32 length) {
  QByteArray chunk = id + LittleEndian(length, 4) + body;
  if (body.size() % 2 == 1) chunk += '\0';
  return chunk;
}
QByteArray Chunk(const QByteArray& id, const QByteArray& body) {
  return Chunk(id, body, quint32(body.size()));
}

// The 16 bytes of a plain format chunk. Frame size and byte rate are derived: 2 channels of 8 bits
// at 11025 Hz make frames of 2 bytes and 22050 bytes a second.
QByteArray Format(quint16 code, quint16 channels, quint32 rate, quint16 bits) {
  const quint16 frame = quint16(channels * bits / 8);
  return LittleEndian(code, 2) + LittleEndian(channels, 2) + LittleEndian(rate, 4) +
         LittleEndian(rate * frame, 4) + LittleEndian(frame, 2) + LittleEndian(bits, 2);
}

// The size in the header counts the four bytes of "WAVE" and the chunks, but not the eight bytes
// before them.
QByteArray Riff(const QByteArray& chunks) {
  return "RIFF" + LittleEndian(quint32(4 + chunks.size()), 4) + "WAVE" + chunks;
}

}  // namespace

// Qt Test runs initTestCase first and then the other slots in the order they are declared; a slot
// ending in _data fills the table for the slot of the same name.
class ToolkitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(*qApp); }

  void twipsToPixels_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    // The expected values stand at 15 twips to a pixel, as at 96 dots per inch: 9585 / 15 = 639.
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
    // Answers are used up in the order they were queued: Cancel here, OK for the next box. The
    // record keeps the carriage return as it was passed, while the real box shows a line break.
    QCOMPARE(MsgBox(nullptr, "a\rb", MsgButtons::OkCancel, "RESET"), kMsgCancel);
    QCOMPARE(MsgBox(nullptr, "c"), kMsgOk);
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
    SpeakEnglish("apple");
    SpeakEnglish("grape");
    // Speaking tells only the latest word and is empty after StopSpeaking, while Spoken keeps them
    // all.
    QCOMPARE(desktop.Speaking(), QString("grape"));
    StopSpeaking();
    EndProgram();
    QCOMPARE(desktop.Beeps(), 1);
    QCOMPARE(desktop.Sounds(), QStringList{"/nowhere/wav/a"});
    QCOMPARE(desktop.Spoken(), (QStringList{"apple", "grape"}));
    QCOMPARE(desktop.Speaking(), QString());
    QCOMPARE(desktop.Ends(), 1);
    QCOMPARE(EnglishSpeechProblem(), QString());

    desktop.MakeSpeechImpossible("なし");
    SpeakEnglish("lemon");
    QCOMPARE(EnglishSpeechProblem(), QString("なし"));
    // Still two: "lemon" was asked for after speech had become impossible, so it is not recorded.
    QCOMPARE(desktop.Spoken().size(), 2);
  }

  // What a screen reader is sent as the announcer speaks: a notification of the window, saying
  // the text, that no walk of the window's controls meets.
  void announcerIsANotificationOfItsWindow() {
    ScriptedDesktop desktop;
    QWidget window;
    auto* announcer = new Announcer(&window);
    announcer->Say(QStringLiteral("不正解"));
    announcer->Say(QStringLiteral("正解"));
    QCOMPARE(desktop.Announced(), (QStringList{"不正解", "正解"}));

    QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcer);
    QVERIFY(notification);
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(notification->text(QAccessible::Name), QStringLiteral("正解"));
    QVERIFY(!notification->state().invisible);
    QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(&window);
    // The link goes one way: the announcer names the window as its parent, but the window counts
    // no children, so a walk down from the window does not come upon it.
    QCOMPARE(notification->parent(), parent);
    QCOMPARE(parent->childCount(), 0);
  }

  // Debian's flite, which the README's set-up installs, speaks American English. The look-up
  // answers later, on a thread of its own, and says so; meanwhile it says it is not done.
  // Wine's speech API is mostly stubs, and never answers.
  void findsAnEnglishVoice() {
    if (SystemSpeechEngine().name == QLatin1String("sapi")) {
      QSKIP("Windows' voices are to be tried on Windows itself: Wine's speech API never answers");
    }
    // The spy is set before the first question, so that the signal cannot slip by unseen. The
    // comparison after it holds only while the look-up is unfinished; an earlier test that had set
    // off the real look-up and let it finish would break it.
    QSignalSpy answered(EnglishSpeechStatus(), &SpeechStatus::changed);
    QCOMPARE(EnglishSpeechProblem(), QStringLiteral("英単語の発音を準備しています。"));
    QTRY_COMPARE(answered.size(), 1);
    QCOMPARE(EnglishSpeechProblem(), QString());
  }

  // The real box, answered the way a learner would: CR becomes a line break, no icon, the
  // default title, and the close box counts as Cancel. It belongs to the window it speaks for,
  // and keeps the whole program waiting.
  void realMessageBox_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("clicked");  // empty: the close box
    QTest::addColumn<int>("answer");
    QTest::addRow("OK clicked") << int(MsgButtons::OkCancel) << "OK" << kMsgOk;
    QTest::addRow("キャンセル clicked") << int(MsgButtons::OkCancel) << "キャンセル" << kMsgCancel;
    QTest::addRow("OK/Cancel closed") << int(MsgButtons::OkCancel) << "" << kMsgCancel;
    // With OK as the only button there is no Cancel to give, so closing the box answers OK.
    QTest::addRow("OK closed") << int(MsgButtons::Ok) << "" << kMsgOk;
    QTest::addRow("はい clicked") << int(MsgButtons::YesNoCancel) << "はい" << kMsgYes;
    QTest::addRow("いいえ clicked") << int(MsgButtons::YesNoCancel) << "いいえ" << kMsgNo;
    QTest::addRow("Yes/No/Cancel cancelled")
        << int(MsgButtons::YesNoCancel) << "キャンセル" << kMsgCancel;
    QTest::addRow("Yes/No/Cancel closed") << int(MsgButtons::YesNoCancel) << "" << kMsgCancel;
  }
  void realMessageBox() {
    QFETCH(int, buttons);
    QFETCH(QString, clicked);
    QFETCH(int, answer);
    QWidget window;
    QString shownText, shownTitle;
    // Starts at a value that no icon has, NoIcon being 0, so the check at the end fails if the
    // timer never got to read the box. The modality starts at NonModal for the same reason.
    int icon = -1;
    const QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    // MsgBox does not return until the box is answered, so the clicking is queued beforehand and
    // runs inside the box's own event loop. What the box shows is copied out while it is open.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      shownText = box->text();
      shownTitle = box->windowTitle();
      icon = box->icon();
      parent = box->parentWidget();
      modality = box->windowModality();
      if (clicked.isEmpty()) {
        box->close();
        return;
      }
      for (QAbstractButton* button : box->buttons()) {
        if (button->text() == clicked) {
          button->click();
          return;
        }
      }
      // Closed before the failure is reported, because QFAIL only leaves this lambda and MsgBox
      // would go on waiting for an answer.
      box->close();
      QFAIL(qPrintable("no button " + clicked));
    });
    QCOMPARE(MsgBox(&window, "一行目\r二行目", MsgButtons(buttons)), answer);
    QCOMPARE(shownText, QString("一行目\n二行目"));
    QCOMPARE(shownTitle, QString("ProVokaro2"));
    QCOMPARE(icon, int(QMessageBox::NoIcon));
    QCOMPARE(parent, &window);
    QCOMPARE(modality, Qt::ApplicationModal);
  }

  // A row whose sample format is Unknown expects ReadWave to give nothing; its other columns are
  // then not compared.
  void readsWave_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("sampleFormat");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QByteArray>("samples");
    // Six bytes make three frames both as 16-bit mono and as 8-bit stereo. The float row adds two
    // more, for two whole frames of four bytes.
    const QByteArray six("\x01\x02\x03\x04\x05\x06", 6);
    QTest::addRow("16-bit mono, as delivered")
        << Riff(Chunk("fmt ", Format(1, 1, 22050, 16)) + Chunk("data", six))
        << int(QAudioFormat::Int16) << 1 << 22050 << six;
    QTest::addRow("8-bit stereo") << Riff(Chunk("fmt ", Format(1, 2, 11025, 8)) +
                                          Chunk("data", six))
                                  << int(QAudioFormat::UInt8) << 2 << 11025 << six;
    // The padding byte after "abc" has to be skipped too, or the search for the samples would
    // start one byte early and miss their chunk.
    QTest::addRow("32-bit float, a list of odd length before the samples")
        << Riff(Chunk("fmt ", Format(3, 1, 48000, 32)) + Chunk("LIST", "abc") +
                Chunk("data", six + "xy"))
        << int(QAudioFormat::Float) << 1 << 48000 << six + "xy";
    // The extensible header names the format in the first two bytes of its sub-format.
    const QByteArray extensible = Format(0xfffe, 2, 44100, 16) + LittleEndian(22, 2) +
                                  LittleEndian(16, 2) + LittleEndian(3, 4) + LittleEndian(1, 2) +
                                  QByteArray(14, 'g');
    // A frame is four bytes here, so the six hold one and a half, and the half frame at the end is
    // expected to be dropped.
    QTest::addRow("extensible 16-bit stereo")
        << Riff(Chunk("fmt ", extensible) + Chunk("data", six)) << int(QAudioFormat::Int16) << 2
        << 44100 << six.left(4);
    // The stated length, 0xffffffff, reaches far past the end of the file; the reader is to take
    // the bytes that are there.
    QTest::addRow("samples running to the end of the file")
        << Riff(Chunk("fmt ", Format(1, 1, 8000, 16)) + Chunk("data", six, 0xffffffff))
        << int(QAudioFormat::Int16) << 1 << 8000 << six;

    const int none = int(QAudioFormat::Unknown);
    QTest::addRow("not a wave") << QByteArray("RIFF....AVI LIST") << none << 0 << 0 << QByteArray();
    QTest::addRow("compressed") << Riff(Chunk("fmt ", Format(0x55, 1, 22050, 0)) +
                                        Chunk("data", six))
                                << none << 0 << 0 << QByteArray();
    // Qt's audio formats have no 24-bit sample, so the file is refused although it is plain PCM.
    QTest::addRow("24-bit") << Riff(Chunk("fmt ", Format(1, 1, 22050, 24)) + Chunk("data", six))
                            << none << 0 << 0 << QByteArray();
    QTest::addRow("no samples") << Riff(Chunk("fmt ", Format(1, 1, 22050, 16)) + Chunk("data", {}))
                                << none << 0 << 0 << QByteArray();
    QTest::addRow("no format") << Riff(Chunk("data", six)) << none << 0 << 0 << QByteArray();
  }
  void readsWave() {
    QFETCH(QByteArray, file);
    QFETCH(int, sampleFormat);
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(QByteArray, samples);
    const std::optional<Wave> wave = ReadWave(file);
    QCOMPARE(wave.has_value(), sampleFormat != int(QAudioFormat::Unknown));
    if (!wave) return;
    QCOMPARE(int(wave->format.sampleFormat()), sampleFormat);
    QCOMPARE(wave->format.channelCount(), channels);
    QCOMPARE(wave->format.sampleRate(), rate);
    QCOMPARE(wave->samples, samples);
  }

  // Without a script, and on whatever sound server there is or is not: a file that cannot be played
  // makes no stream and no noise, not even in Qt's log.
  void unplayableSoundIsSilent_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("exists");
    QTest::addRow("missing") << QByteArray() << false;
    QTest::addRow("not a wave") << QByteArray("just text") << true;
  }
  void unplayableSoundIsSilent() {
    QFETCH(QByteArray, file);
    QFETCH(bool, exists);
    // Turns a warning logged from here to the end of the test into a failure, which is how the
    // silence of Qt's log is checked.
    QTest::failOnWarning(QRegularExpression(".*"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a"));
    if (exists) {
      QFile out(path);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(file);
    }
    // Counted first, since streams from elsewhere in the process may still exist; only a change
    // matters.
    const qsizetype before = Sinks().size();

    PrepareSound(path);
    PlaySoundAsync(path);
    // Played a second time to cover a play that follows a failed one.
    PlaySoundAsync(path);

    // Leaves time for a stream or a warning that would come only from the event loop.
    QTest::qWait(100);
    QCOMPARE(Sinks().size(), before);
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
    // The new text tells this label from a fresh one, which would say "x". After the second call
    // it must still be there, and `make` must not have run again.
    ShowModeless(window, make)->setText("typed");
    ShowModeless(window, make);
    QCOMPARE(made, 1);
    QCOMPARE(window->text(), QString("typed"));
    window->close();
    // Closing has to destroy the window, which clears the QPointer, and that may take a turn of
    // the event loop. Only then does the next call make a new one.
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
    // Makes sure that there is a frame at all; without one, the next check could not tell centring
    // with the frame from centring without it.
    QVERIFY(window.frameGeometry().size() != window.size());
    // Measured against the whole screen, not the part that panels leave free.
    QCOMPARE(window.frameGeometry().center(), window.screen()->geometry().center());
  }
};

QTEST_MAIN(ToolkitTest)
#include "ToolkitTest.moc"
