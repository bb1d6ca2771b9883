// The question a start asks when its data files are broken and a backup can mend them.

#include <QtTest>

#include "core/folder/Backup.h"
#include "tests/support/ProgramDir.h"
#include "tests/support/TestFiles.h"
#include "ui/main_window/StartOrRestore.h"
#include "ui/toolkit/ScriptedDesktop.h"

using namespace core;

// Both tests break the folder in the same way and differ in the button pressed: StartUp fails on
// the records, OfferRestore asks once, and the outcome and the files are checked.
class StartOrRestoreTest : public QObject {
  Q_OBJECT

  // A folder whose records break after a backup was taken of them.
  void BreakAfterBackup(const ProgramDir& dir) {
    dir.WriteSjis("Kidou.dat", SettingsText(10));
    dir.WriteSjis("English.dat", DictionaryText({{"apple", "りんご", {3, 2, 1, 0}}}));
    dir.WriteSjis("Kiroku.dat", RecordsText(4, {{"apple", "りんご", {3, 2, 1, 0}}}));
    QCOMPARE(TakeBackup(dir.Path(""), std::chrono::system_clock::now(), {}), std::nullopt);
    dir.WriteSjis("Kiroku.dat", "0,4,0,0,0\r\n1,9,0,0,0\r\n");
  }

 private slots:
  void okStartsOnTheBackup() {
    ProgramDir dir;
    BreakAfterBackup(dir);
    toolkit::ScriptedDesktop desktop;
    // The reply is queued before OfferRestore shows its box.
    desktop.AnswerNext(toolkit::kMsgOk);
    ModVokaro2 m;
    const Start start = OfferRestore(m, StartUp(m, dir.Path("")));
    QCOMPARE(start.outcome, StartOutcome::Run);
    QCOMPARE(desktop.Messages().size(), 1);
    QVERIFY(desktop.Messages()[0].buttons == toolkit::MsgButtons::OkCancel);
    QVERIFY(desktop.Messages()[0].text.startsWith(
        "「Kiroku.dat」を読み込めません。\r2 行目：習得度の値 9 が 0 から 3 "
        "の範囲にありません。\r\r"));
    // The backup's values, not the broken file's: state 3 for apple in mode 1, and the total 4 at
    // index 0.
    QCOMPARE(m.Kiroku(1, 1), 3);
    QCOMPARE(m.Kiroku(1, 0), 4);
  }

  void cancelEndsWritingNothing() {
    ProgramDir dir;
    BreakAfterBackup(dir);
    toolkit::ScriptedDesktop desktop;
    desktop.AnswerNext(toolkit::kMsgCancel);
    ModVokaro2 m;
    const Start start = OfferRestore(m, StartUp(m, dir.Path("")));
    QCOMPARE(start.outcome, StartOutcome::EndSilently);
    QCOMPARE(desktop.Messages().size(), 1);
    // The broken file stays byte for byte, and the backup folder still holds just the one entry
    // made beforehand.
    QCOMPARE(dir.ReadSjis("Kiroku.dat"), std::string("0,4,0,0,0\r\n1,9,0,0,0\r\n"));
    QCOMPARE(QDir(QString::fromStdString(dir.Path("backup")))
                 .entryList(QDir::NoDotAndDotDot | QDir::AllEntries)
                 .size(),
             1);
  }
};

QTEST_MAIN(StartOrRestoreTest)
#include "StartOrRestoreTest.moc"
