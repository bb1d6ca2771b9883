/*
 * Checks that the settings viewer shows each slot of Kidou as text, masks the last one, and lets
 * typed text reach neither the tables nor the settings file. Before each test, init makes a fresh
 * folder and tables, writes the settings and a dictionary without words, and runs the startup.
 * Show then opens the viewer on those tables, and the tests find its boxes by object name. cleanup
 * deletes the viewer before the next init replaces the tables it was made on.
 */
#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include "core/folder/DataFiles.h"
#include "core/format/FileNames.h"
#include "tests/support/ProgramDir.h"
#include "tests/support/TestFiles.h"
#include "tests/ui/support/Screenshot.h"
#include "ui/settings_viewer/FomCP.h"
#include "ui/toolkit/Modeless.h"
#include "ui/toolkit/Program.h"

using namespace core;

namespace {

// Every kind a slot can hold: numbers whole and fractional, texts, empty fields. Slot 0 reads 0,
// the first run, which startup turns into 1.
const std::string kSettings =
    "0,250,2.5,-3,\"メモ, 一\",\r\n"
    ",7,,,,\r\n"
    "\"x\",,,,,\"秘密\"\r\n";

// Each record holds six slots, so field f of record r, both from 0, is slot 6r + f: the 7 is in
// slot 7, "x" in 12, the masked text in 17. The comma inside the quotes of slot 4 separates
// nothing.
const QStringList kShown = {"1", "250", "2.5", "-3", "メモ, 一", "", "", "7", "",
                            "",  "",    "",    "x",  "",         "", "", "",  "秘密"};

}  // namespace

class FomCPTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramDir> dir_;
  std::unique_ptr<ModVokaro2> m_;
  QPointer<FomCP> viewer_;

  // Opens the viewer as a click on the main window's hidden area does.
  void Show() {
    toolkit::ShowModeless(viewer_, [this] { return new FomCP(*m_); });
    QVERIFY(QTest::qWaitForWindowExposed(viewer_));
  }

  QLineEdit* Box(int slot) { return viewer_->findChild<QLineEdit*>(QString("TxtP(%1)").arg(slot)); }

  QStringList Shown() {
    QStringList texts;
    for (int slot = 0; slot < kKidouSlots; ++slot) texts << Box(slot)->text();
    return texts;
  }

 private slots:
  void initTestCase() { toolkit::SetUpApplication(*qApp); }

  void init() {
    dir_ = std::make_unique<ProgramDir>();
    m_ = std::make_unique<ModVokaro2>();
    dir_->WriteSjis(kSettingsFile, kSettings);
    dir_->WriteSjis(kDictionaryFile, std::string(kHeaderRecord));
    QCOMPARE(dir_->StartUp(*m_).outcome, StartOutcome::Run);
  }

  void cleanup() { delete viewer_; }

  void showsEverySlotAsText() {
    Show();
    QCOMPARE(viewer_->windowTitle(), QString("Vokaroコントロールパネル"));
    QCOMPARE(viewer_->size(), QSize(567, 452));
    QCOMPARE(Shown(), kShown);
  }

  void passwordSlotIsMaskedAndCannotBeFocused() {
    Show();
    QLineEdit* box = Box(17);
    QCOMPARE(box->echoMode(), QLineEdit::Password);
    QVERIFY(box->displayText() != box->text());
    QVERIFY(!box->isEnabled());
    // Focus moves only in an active window. Tab from slot 16 then passes over the disabled 17 and
    // wraps round to 0.
    viewer_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(viewer_));
    Box(16)->setFocus();
    QTest::keyClick(Box(16), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Box(0));
  }

  // Typing is kept while the viewer stays open, and forgotten, unsaved, once it has closed.
  void typedTextLivesOnlyWhileOpen() {
    Show();
    QTest::keyClicks(Box(2), "9");
    // This must find the same window again: a new one would read 2.5 from the tables.
    Show();
    QCOMPARE(Box(2)->text(), QString("2.59"));
    viewer_->close();
    // The closed window may be deleted only once the event loop runs, so the pointer is polled
    // until it clears.
    QTRY_VERIFY(!viewer_);
    QCOMPARE(m_->Kidou[2], KidouSlot(2.5));
    Show();
    QCOMPARE(Shown(), kShown);
    QCOMPARE(dir_->ReadSjis(kSettingsFile),
             "1,250,2.5,-3,\"メモ, 一\",\r\n,7,,,,\r\n\"x\",,,,,\"秘密\"\r\n");
  }

  void screenshot() {
    Show();
    if (qEnvironmentVariableIsEmpty("PROVOKARO_SCREENSHOTS"))
      QSKIP("PROVOKARO_SCREENSHOTS is not set");
    SaveScreenshot(viewer_, "settings_viewer");
  }
};

QTEST_MAIN(FomCPTest)
#include "FomCPTest.moc"
