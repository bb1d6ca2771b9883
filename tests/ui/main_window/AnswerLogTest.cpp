// Every answer of a course kept as it is given: what a crash leaves on the disk starts again with
// all of it, the learner is told what came back, and the log stays short.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>

#include "core/folder/AnswerLog.h"
#include "core/format/AnswerLogFormat.h"
#include "tests/ui/main_window/TestProgram.h"
#include "ui/toolkit/MessageBox.h"
#include "ui/toolkit/Program.h"
#include "ui/toolkit/ScriptedDesktop.h"

using namespace core;
using namespace drill;

namespace {

const std::vector<TestEntry> kAnimals = {{"dog", "犬"},   {"cat", "猫"}, {"bird", "鳥"},
                                         {"horse", "馬"}, {"cow", "牛"}, {"sheep", "羊"}};

void AnswerRight(TestProgram& program, int ticks) {
  program.Ui().TxtA1->setText(program.Answer());
  QTest::keyClick(program.Ui().TxtA1, Qt::Key_Return);
  program.Tick(ticks);
}

// Every state and the total, as the tables hold them.
std::vector<std::int16_t> Records(const ModVokaro2& m) {
  std::vector<std::int16_t> records{m.Kiroku(1, 0)};
  for (int i = 1; i <= m.WordCount; ++i) {
    for (int mode = 1; mode <= 4; ++mode) records.push_back(m.Kiroku(mode, i));
  }
  return records;
}

}  // namespace

class AnswerLogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { toolkit::SetUpApplication(*qApp); }

  // Killed after six right typed answers, one more counted but not yet graded, and five verdicts
  // of the self-graded course, with nothing saved: the next start has every one of them.
  void aCrashLosesNoAnswer() {
    TestProgram program(kAnimals);
    program.Ui().ComS[2]->click();
    for (int i = 0; i < 6; ++i) AnswerRight(program, 11);
    AnswerRight(program, 3);
    program.Ui().ComR->click();
    program.Ui().ComS[3]->click();
    for (int i = 0; i < 5; ++i) {
      program.Ui().ComA->click();
      program.Ui().ComB[i % 2]->click();
    }
    QCOMPARE(program.Total(), 12);
    QCOMPARE(program.Read("Kiroku.dat"), QByteArray());

    ProgramDir crashed;
    program.CrashInto(crashed);
    ModVokaro2 restarted;
    const Start start = crashed.StartUp(restarted);
    QCOMPARE(start.replay.questions, 12);
    QCOMPARE(Records(restarted), Records(program.m));
    QCOMPARE(restarted.Kiroku(1, 0), 12);
  }

  // The next start tells the learner, once the window shows, and the course goes on from there.
  void theStartTellsWhatItBroughtBack() {
    ProgramDir crashed;
    {
      TestProgram first(kAnimals);
      first.Ui().ComS[4]->click();
      first.Ui().ComA->click();
      first.Ui().ComB[0]->click();
      first.CrashInto(crashed);
    }
    toolkit::ScriptedDesktop desktop;
    desktop.AnswerNext(toolkit::kMsgOk);
    ModVokaro2 m;
    Start start = crashed.StartUp(m);
    FomVokaro2 window(m, crashed.Path(), crashed.Path());
    window.HoldStart(std::move(start));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(desktop.Messages().size(), 1);
    QCOMPARE(desktop.Messages()[0].text,
             QStringLiteral("前回の学習のうち保存されていなかった 1 問の記録を復元しました。"));
    QCOMPARE(m.Kiroku(1, 0), 1);
    QCOMPARE(crashed.Read("Kiroku.log"), AnswerLogHeader({RecordOf(crashed.Read("Kiroku.dat")),
                                                          RecordOf(crashed.Read("English.dat"))}));
  }

  // At the course's own pace, a right answer's line is on the disk before the next question shows.
  void theSyncComesBeforeTheNextQuestion() {
    std::atomic<int> syncs = 0;
    TestProgram program(kAnimals, [&syncs](AppendOnlyFile& file) {
      const std::optional<int> error = file.SyncData();
      ++syncs;
      return error;
    });
    program.Ui().ComS[1]->click();
    int ticks = 0;
    int syncedAtTheNextQuestion = -1;
    connect(program.Ui().TimA, &QTimer::timeout, this, [&] {
      if (++ticks == 5) syncedAtTheNextQuestion = syncs;
    });
    const QString asked = program.Ui().LblQ1->text();
    program.Ui().TxtA1->setText(program.Answer());
    QTest::keyClick(program.Ui().TxtA1, Qt::Key_Return);
    QTRY_VERIFY(ticks >= 5);
    QVERIFY(program.Ui().LblQ1->text() != asked);
    QVERIFY2(syncedAtTheNextQuestion >= 1, qPrintable(QString::number(syncedAtTheNextQuestion)));
  }

  // A save comes of itself once the log has held answers for five minutes, so that it never grows
  // long; the records are then in Kiroku.dat and the log begins anew.
  void aSaveKeepsTheLogShort() {
    TestProgram program(kAnimals);
    auto now = std::chrono::system_clock::now();
    program.m.Now = [&now] { return now; };
    program.Ui().ComS[3]->click();
    program.Ui().ComA->click();
    program.Ui().ComB[0]->click();
    QTest::qWait(0);
    QCOMPARE(program.Read("Kiroku.dat"), QByteArray());
    now += BookSession::kCheckpointAfter;
    program.Ui().ComA->click();
    program.Ui().ComB[1]->click();
    QTRY_VERIFY(!program.Read("Kiroku.dat").isEmpty());
    QCOMPARE(program.Read("Kiroku.dat").left(12), QByteArray("0,2,0,0,0\r\n1"));
    QCOMPARE(program.Window().Session().LoggedChanges(), 0u);
  }
};

QTEST_MAIN(AnswerLogTest)
#include "AnswerLogTest.moc"
