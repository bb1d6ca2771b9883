// The main window with the dictionary editor and the settings viewer beside it.

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/ui/main_window/TestProgram.h"
#include "tests/ui/support/Drop.h"
#include "ui/toolkit/ClickArea.h"
#include "ui/toolkit/Program.h"

using namespace core;
using namespace drill;

namespace {

const std::vector<TestEntry> kTwoWords = {{"apple", "りんご"}, {"dog", "犬"}};
const QByteArray kRecords = "0,7,0,0,0\r\n1,3,3,3,3\r\n2,3,3,3,3\r\n";

// Each word with a state of its own in mode 1, so that a grade given to the wrong row shows.
const std::vector<TestEntry> kThreeWords = {{"apple", "a"}, {"bird", "b"}, {"cat", "c"}};
const QByteArray kThreeRecords = "0,7,0,0,0\r\n1,3,0,0,0\r\n2,1,0,0,0\r\n3,1,0,0,0\r\n";

// Starts the course 英 → 和 入力 again until it asks this word.
void StartOnQuestion(TestProgram& program, const QString& word) {
  for (int attempt = 0; attempt < 100 && program.Question() != word; ++attempt) {
    program.Ui().ComR->click();
    program.Ui().ComS[1]->click();
  }
  QCOMPARE(program.Question(), word);
}

// Deletes a word through the editor's pages A and B, opening the editor when it is not open.
void Remove(TestProgram& program, const char* word) {
  program.Ui().MnuDoc->trigger();
  FomDoc* editor = program.Window().DictionaryEditor();
  editor->Ui().TxtDocA->setText(word);
  editor->Ui().ComDocA[0]->click();
  program.desktop.AnswerNext(toolkit::kMsgOk);
  editor->Ui().ComDocB[2]->click();
}

// Registers a new word through the editor's pages A and B.
void Register(TestProgram& program, FomDoc* editor, const QString& word, const QString& meaning) {
  editor->Ui().TxtDocA->setText(word);
  editor->Ui().ComDocA[0]->click();
  editor->Ui().TxtDocBYm->setText(meaning);
  program.desktop.AnswerNext(toolkit::kMsgOk);
  editor->Ui().ComDocB[0]->click();
}

}  // namespace

class CompanionWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { toolkit::SetUpApplication(*qApp); }

  void editorIsOpenedOnceAndKeepsItsPage() {
    TestProgram program(kTwoWords);
    program.Ui().MnuDoc->trigger();
    FomDoc* editor = program.Window().DictionaryEditor();
    QVERIFY(editor && editor->isVisible());
    editor->Ui().ComDocA[2]->click();

    program.Ui().MnuDoc->trigger();
    QCOMPARE(program.Window().DictionaryEditor(), editor);
    QVERIFY(editor->Ui().PicDocC->isVisible());
  }

  void viewerIsOpenedOnce() {
    TestProgram program(kTwoWords);
    QTest::mouseClick(program.Ui().ImgCeacret, Qt::LeftButton);
    FomCP* viewer = program.Window().SettingsViewer();
    QVERIFY(viewer && viewer->isVisible());
    QTest::mouseClick(program.Ui().ImgCeacret, Qt::LeftButton);
    QCOMPARE(program.Window().SettingsViewer(), viewer);
  }

  void reinitialisingRedrawsTheScores() {
    TestProgram program(kTwoWords, kRecords);
    QFile factory(program.Path(QStringLiteral("English.bac")));
    QVERIFY(factory.open(QIODevice::WriteOnly));
    factory.write(Sjis("\"英単語\",\"意味\"\r\n\"cat\",\"猫\"\r\n"));
    factory.close();
    QCOMPARE(program.Ui().LblP[0]->text(), QString("7"));

    program.Ui().MnuDoc->trigger();
    program.desktop.AnswerNext(toolkit::kMsgOk);
    program.Window().DictionaryEditor()->Ui().ComDocA[3]->click();

    for (int i = 0; i < 5; ++i) QCOMPARE(program.Ui().LblP[i]->text(), QString("0"));
    QCOMPARE(program.m.WordCount, 1);
  }

  // Two new words beside two blue ones halve the share of blue lamps in every course.
  void listDroppedOnTheEditorRedrawsTheScores() {
    TestProgram program(kTwoWords, kRecords);
    QCOMPARE(program.Ui().LblP[1]->text(), QString("100"));
    QFile list(program.Path(QStringLiteral("list.csv")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("cat,猫\negg,卵\n");
    list.close();

    program.Ui().MnuDoc->trigger();
    program.desktop.AnswerNext(toolkit::kMsgNo);
    program.desktop.AnswerNext(toolkit::kMsgOk);
    program.desktop.AnswerNext(toolkit::kMsgOk);
    QVERIFY(DropFiles(program.Window().DictionaryEditor(), {list.fileName()}));

    QCOMPARE(program.m.WordCount, 4);
    for (int i = 1; i <= 4; ++i) QCOMPARE(program.Ui().LblP[i]->text(), QString("50"));
    QCOMPARE(program.Ui().LblP[0]->text(), QString("7"));
  }

  // The editor deletes every word while a course runs: the course moves on from each word taken
  // away, grading nothing, and when none is left the course selection comes back with the reason.
  void courseEndsWhenTheEditorEmptiesTheDictionary() {
    TestProgram program(kTwoWords, kRecords);
    program.Ui().ComS[3]->click();
    program.desktop.AnswerNext(toolkit::kMsgOk);
    for (const char* word : {"apple", "dog"}) Remove(program, word);
    QCOMPARE(program.m.WordCount, 0);

    // Each deletion asked first.
    QCOMPARE(program.desktop.Messages().size(), 3);
    QVERIFY(program.desktop.Messages()[2].text.startsWith(
        QStringLiteral("辞書に単語が登録されていません。")));
    QVERIFY(program.Ui().PicFrKose->isVisible());
    QVERIFY(!program.Ui().PicFrEagy->isVisible());
    QVERIFY(!program.Ui().ComR->isVisible());
    QCOMPARE(program.Total(), 7);
  }

  // The editor removes a word above the one asked: the question stays on its word, and grading
  // the answer moves that word's lamp, not its new neighbour's.
  void questionFollowsItsWordWhenTheEditorRemovesAnother() {
    TestProgram program(kThreeWords, kThreeRecords);
    StartOnQuestion(program, "cat");
    Remove(program, "apple");
    QCOMPARE(program.Question(), QString("cat"));

    QTest::keyClicks(program.Ui().TxtA1, "c");
    QTest::keyClick(program.Ui().TxtA1, Qt::Key_Return);
    program.Tick(5);
    QCOMPARE(program.m.Words(0, 1), "bird");
    QCOMPARE(program.m.Kiroku(1, 1), StateRed);
    QCOMPARE(program.m.Words(0, 2), "cat");
    QCOMPARE(program.m.Kiroku(1, 2), StateYellow);
  }

  // The editor removes the word asked while its right answer is being shown: nothing is graded
  // and the course goes on with another word.
  void courseMovesOnWhenTheEditorRemovesTheWordAsked() {
    TestProgram program(kThreeWords, kThreeRecords);
    StartOnQuestion(program, "cat");
    QTest::keyClicks(program.Ui().TxtA1, "c");
    QTest::keyClick(program.Ui().TxtA1, Qt::Key_Return);
    program.Tick(1);
    Remove(program, "cat");

    QVERIFY(program.Question() != QString("cat"));
    QCOMPARE(program.Ui().LblQ1->text(), program.Question());
    QVERIFY(!program.Ui().PicOruno[0]->isVisible());
    QVERIFY(!program.Ui().TimA->isActive());
    QCOMPARE(program.m.Kiroku(1, 1), StateBlue);
    QCOMPARE(program.m.Kiroku(1, 2), StateRed);
    QVERIFY(program.Ui().PicFrNomal->isVisible());
  }

  // A backup that cannot be written is told of, and "終了" still saves and ends.
  void endSavesWhenTheBackupCannotBeWritten() {
    TestProgram program(kTwoWords, kRecords);
    QFile blocker(program.Path(QStringLiteral("backup")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    program.m.Kiroku(1, 1) = StateRed;
    program.desktop.AnswerNext(toolkit::kMsgOk);
    program.Ui().MnuEnd->trigger();
    QCOMPARE(program.desktop.Messages().size(), 1);
    QVERIFY(program.desktop.Messages()[0].text.endsWith(
        QStringLiteral("\rバックアップなしで保存を続けます。")));
    QCOMPARE(program.Read(QStringLiteral("Kiroku.dat")),
             QByteArray("0,7,0,0,0\r\n1,1,3,3,3\r\n2,3,3,3,3\r\n"));
    QCOMPARE(program.desktop.Ends(), 1);
  }

  // Ending or closing while the editor holds a new entry writes the dictionary too, so that
  // English.dat and Kiroku.dat hold the same entries when the program starts again.
  void savesKeepTheFilesInStep_data() {
    QTest::addColumn<bool>("end");
    QTest::addRow("終了") << true;
    QTest::addRow("close box") << false;
  }
  void savesKeepTheFilesInStep() {
    QFETCH(bool, end);
    TestProgram program(kTwoWords, kRecords);
    program.Ui().MnuDoc->trigger();
    Register(program, program.Window().DictionaryEditor(), "cat", "猫");
    QCOMPARE(program.m.WordCount, 3);

    if (end) {
      program.Ui().MnuEnd->trigger();
      QCOMPARE(program.desktop.Ends(), 1);
    } else {
      QVERIFY(program.Window().close());
    }

    QCOMPARE(program.Read(QStringLiteral("English.dat")),
             Sjis(std::string(kHeaderRecord) + "\"apple\",\"りんご\"\r\n\"dog\",\"犬\"\r\n"
                                               "\"cat\",\"猫\"\r\n"));
    QCOMPARE(program.Read(QStringLiteral("Kiroku.dat")),
             QByteArray("0,7,0,0,0\r\n1,3,3,3,3\r\n2,3,3,3,3\r\n3,0,0,0,0\r\n"));
    QVERIFY(program.desktop.Messages().size() == 1);  // the registration's confirmation
  }
};

QTEST_MAIN(CompanionWindowsTest)
#include "CompanionWindowsTest.moc"
