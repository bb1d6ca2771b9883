// Word books in the main window: ファイル → 単語帳, the title, and going from book to book.

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "core/books/Books.h"
#include "core/files/FolderLock.h"
#include "core/folder/Backup.h"
#include "core/format/DataError.h"
#include "core/wordlist/WordListFile.h"
#include "tests/ui/main_window/TestProgram.h"
#include "tests/ui/support/Drop.h"
#include "ui/toolkit/ClickArea.h"
#include "ui/toolkit/Program.h"

using namespace core;
using namespace drill;

namespace {

const std::vector<TestEntry> kTwoWords = {{"apple", "りんご"}, {"dog", "犬"}};
const QByteArray kRecords = "0,7,0,0,0\r\n1,3,3,3,3\r\n2,3,3,3,3\r\n";
const char kTeachersList[] = "cat,猫\negg,卵\nfig,無花果\n";

std::string MainBook(const TestProgram& program) { return program.Path({}).toStdString(); }

std::string Book(const TestProgram& program, const char* name) {
  return BookFolder(MainBook(program), name);
}

void MakeTeachersBook(const TestProgram& program, const char* name = "teacher") {
  QCOMPARE(MakeBook(MainBook(program), name, ParseListFile(kTeachersList)), std::nullopt);
}

QStringList Scores(const WindowControls& ui) {
  QStringList scores;
  for (const QLabel* label : ui.LblP) scores << label->text();
  return scores;
}

// Opens ファイル → 単語帳 as the learner does, and gives its items as they read, the checked one
// marked with "*".
QStringList BookChoices(TestProgram& program) {
  QMenu* menu = program.Ui().MnuBook;
  menu->popup(program.Window().geometry().center());
  QStringList choices;
  for (const QAction* action : menu->actions()) {
    choices << (action->isChecked() ? "*" : "") + action->iconText();
  }
  menu->hide();
  return choices;
}

// Clicks the book's item in ファイル → 単語帳.
void ChooseBook(TestProgram& program, const QString& label) {
  QMenu* menu = program.Ui().MnuBook;
  menu->popup(program.Window().geometry().center());
  QVERIFY(QTest::qWaitForWindowExposed(menu));
  for (QAction* action : menu->actions()) {
    if (action->iconText() != label) continue;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    return;
  }
  menu->hide();
  QFAIL(qPrintable("no book " + label));
}

// Whether another run could take the folder now, which it can only once no one holds its lock.
bool Unlocked(const std::string& folder) { return FolderLock().Take(folder); }

}  // namespace

class WordBooksTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { toolkit::SetUpApplication(*qApp); }

  // A question answered on the main book, a book made meanwhile: choosing it ends the course,
  // saves the answer, and shows the book's words and scores under its name; choosing the main
  // book again brings back its own. Each book's lock is held just while it is open.
  void switchingSavesTheFirstAndShowsTheSecond() {
    TestProgram program(kTwoWords, kRecords);
    MakeTeachersBook(program);
    MakeTeachersBook(program, "Q&A");
    QCOMPARE(BookChoices(program), (QStringList{"*メイン", "Q&A", "teacher"}));
    program.Ui().ComS[3]->click();
    const int asked = program.Drill().QNo;
    program.Ui().ComA->click();
    program.Ui().ComB[1]->click();

    ChooseBook(program, "teacher");
    QByteArray saved = kRecords;
    saved.replace("0,7,", "0,8,");
    saved.replace(QByteArray::number(asked) + ",3,3,3,3", QByteArray::number(asked) + ",3,3,1,3");
    QCOMPARE(program.Read(QStringLiteral("Kiroku.dat")), saved);
    QVERIFY(program.Ui().PicFrKose->isVisible());
    QVERIFY(!program.Ui().PicFrEagy->isVisible());
    QVERIFY(!program.Ui().ComR->isVisible());
    QCOMPARE(program.Window().windowTitle(), QStringLiteral("Vokaroマスター — teacher"));
    QCOMPARE(program.m.WordCount, 3);
    QCOMPARE(program.m.Words(0, 1), "cat");
    QCOMPARE(Scores(program.Ui()), (QStringList{"0", "0", "0", "0", "0"}));
    QCOMPARE(BookChoices(program), (QStringList{"メイン", "Q&A", "*teacher"}));
    QVERIFY(Unlocked(MainBook(program)));
    QVERIFY(!Unlocked(Book(program, "teacher")));
    QVERIFY(program.desktop.Messages().isEmpty());
    program.Ui().ComS[2]->click();
    QTest::keyClicks(program.Ui().TxtA1, program.Answer());
    QTest::keyClick(program.Ui().TxtA1, Qt::Key_Return);
    program.Tick(5);
    QCOMPARE(program.desktop.Sounds(), QStringList{QStringLiteral("%1a").arg(kSoundDir)});

    ChooseBook(program, "メイン");
    QCOMPARE(program.Window().windowTitle(), QStringLiteral("Vokaroマスター"));
    QCOMPARE(program.m.WordCount, 2);
    QCOMPARE(Scores(program.Ui()), (QStringList{"8", "100", "100", "50", "100"}));
    QVERIFY(!Unlocked(MainBook(program)));
    QVERIFY(Unlocked(Book(program, "teacher")));
    QFile bookRecords(QString::fromStdString(Book(program, "teacher") + "Kiroku.dat"));
    QVERIFY(bookRecords.open(QIODevice::ReadOnly));
    const QByteArray answered = bookRecords.readAll();
    QVERIFY(answered.startsWith("0,1,0,0,0\r\n"));
    QVERIFY(answered.contains(",0,2,0,0\r\n"));
  }

  // The editor and the settings viewer show the tables of the book that was open: both close, the
  // editor saving its new word into that book, and the editor opened next works on the new book.
  void switchingClosesTheCompanionWindows() {
    TestProgram program(kTwoWords, kRecords);
    MakeTeachersBook(program);
    program.Ui().MnuDoc->trigger();
    QTest::mouseClick(program.Ui().ImgCeacret, Qt::LeftButton);
    FomDoc* editor = program.Window().DictionaryEditor();
    editor->Ui().TxtDocA->setText("bird");
    editor->Ui().ComDocA[0]->click();
    editor->Ui().TxtDocBYm->setText("鳥");
    program.desktop.AnswerNext(toolkit::kMsgOk);
    editor->Ui().ComDocB[0]->click();

    ChooseBook(program, "teacher");
    QCOMPARE(program.Window().DictionaryEditor(), nullptr);
    QCOMPARE(program.Window().SettingsViewer(), nullptr);
    QVERIFY(program.Read(QStringLiteral("English.dat")).endsWith(Sjis("\"bird\",\"鳥\"\r\n")));
    QVERIFY(program.Read(QStringLiteral("Kiroku.dat")).endsWith("\r\n3,0,0,0,0\r\n"));

    program.Ui().MnuDoc->trigger();
    FomDoc* next = program.Window().DictionaryEditor();
    QVERIFY(next && next != editor);
    next->Ui().TxtDocA->setText("fig");
    next->Ui().ComDocA[0]->click();
    QCOMPARE(next->Ui().TxtDocBYm->text(), QStringLiteral("無花果"));
  }

  // A book that does not start is told of with its reason, and the main book stays open, its
  // tables, its title and its lock as they were.
  void bookThatDoesNotStartLeavesTheOpenOne_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::addRow("broken Kidou.dat") << "kidou"
                                      << "「Kidou.dat」";
    QTest::addRow("held by another run") << "lock"
                                         << "";
    QTest::addRow("settings that end a start") << "flag"
                                               << "単語帳「teacher」の「Kidou.dat」は、開かないよう"
                                                  "に設定されています。";
  }
  void bookThatDoesNotStartLeavesTheOpenOne() {
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    TestProgram program(kTwoWords, kRecords);
    MakeTeachersBook(program);
    const std::string book = Book(program, "teacher");
    FolderLock other;
    if (fault == "lock") {
      QVERIFY(other.Take(book));
      reason = QString::fromStdString(
          Describe({book.substr(0, book.size() - 1), 0, DataProblem::AlreadyRunning}));
    } else {
      QFile settings(QString::fromStdString(book + "Kidou.dat"));
      QVERIFY(settings.open(QIODevice::ReadWrite));
      QByteArray bytes = settings.readAll();
      // Slot 0 of a book is 1, marked as run once when it was made.
      QVERIFY(bytes.startsWith("1,"));
      bytes = fault == "flag" ? "2" + bytes.mid(1) : "not settings\r\n";
      QVERIFY(settings.resize(0));
      settings.write(bytes);
    }
    program.desktop.AnswerNext(toolkit::kMsgOk);

    ChooseBook(program, "teacher");
    QCOMPARE(program.desktop.Messages().size(), 1);
    const QString message = program.desktop.Messages()[0].text;
    QVERIFY2(message.startsWith(reason), qPrintable(message));
    QVERIFY2(message.endsWith(
                 QStringLiteral("\r単語帳「teacher」を開けないため、「メイン」のまま続けます。")),
             qPrintable(message));
    QCOMPARE(program.Window().windowTitle(), QStringLiteral("Vokaroマスター"));
    QCOMPARE(program.m.WordCount, 2);
    QCOMPARE(program.m.Words(0, 1), "apple");
    QCOMPARE(Scores(program.Ui()), (QStringList{"7", "100", "100", "100", "100"}));
    QVERIFY(!Unlocked(MainBook(program)));
    QCOMPARE(BookChoices(program), (QStringList{"*メイン", "teacher"}));
  }

  // A book whose records broke after a backup is offered the backup, as the program's start
  // offers it, and opens on it.
  void brokenBookOpensOnTheBackupItOffers() {
    TestProgram program(kTwoWords, kRecords);
    MakeTeachersBook(program);
    const std::string book = Book(program, "teacher");
    QCOMPARE(TakeBackup(book, std::chrono::system_clock::now(), {}), std::nullopt);
    QFile records(QString::fromStdString(book + "Kiroku.dat"));
    QVERIFY(records.open(QIODevice::WriteOnly));
    records.write("0,0,0,0,0\r\n1,9,0,0,0\r\n");
    records.close();
    program.desktop.AnswerNext(toolkit::kMsgOk);

    ChooseBook(program, "teacher");
    QCOMPARE(program.desktop.Messages().size(), 1);
    QVERIFY(program.desktop.Messages()[0].buttons == toolkit::MsgButtons::OkCancel);
    QVERIFY(program.desktop.Messages()[0].text.startsWith(QStringLiteral("「Kiroku.dat」")));
    QCOMPARE(program.Window().windowTitle(), QStringLiteral("Vokaroマスター — teacher"));
    QCOMPARE(program.m.Kiroku(1, 1), 0);
    QCOMPARE(program.m.WordCount, 3);
  }

  // The main book's records cannot be written: the learner is told, and the main book stays open
  // with its answers in the tables.
  void refusedSaveKeepsTheBookOpen() {
    TestProgram program(kTwoWords, kRecords);
    MakeTeachersBook(program);
    program.m.Kiroku(1, 1) = StateRed;
    QVERIFY(QFile::setPermissions(program.Path(QStringLiteral("Kiroku.dat")),
                                  QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    program.desktop.AnswerNext(toolkit::kMsgOk);

    ChooseBook(program, "teacher");
    QCOMPARE(program.desktop.Messages().size(), 1);
    QVERIFY(program.desktop.Messages()[0].text.startsWith(
        QStringLiteral("「Kiroku.dat」に書き込めませんでした。")));
    QCOMPARE(program.Window().windowTitle(), QStringLiteral("Vokaroマスター"));
    QCOMPARE(program.m.Kiroku(1, 1), StateRed);
    QVERIFY(!Unlocked(MainBook(program)));
    QVERIFY(Unlocked(Book(program, "teacher")));
  }

  // 英単語を発音する is the learner's choice, not a book's: made while a book is open, the main
  // book keeps it, and the next run, which starts on the main book, finds it.
  void pronunciationChoiceStaysWithTheLearner() {
    TestProgram program(kTwoWords, kRecords);
    MakeTeachersBook(program);
    ChooseBook(program, "teacher");
    program.Ui().MnuSpeak->trigger();
    QVERIFY(!QFile::exists(QString::fromStdString(Book(program, "teacher") + "ProVokaro2.ini")));

    program.Restart();
    QVERIFY(program.Ui().MnuSpeak->isChecked());
  }

  // A list dropped on the editor makes a book of its own, which opens when the learner says so;
  // the main book's dictionary keeps its words.
  void listDroppedIntoANewBookOpensIt() {
    TestProgram program(kTwoWords, kRecords);
    const QByteArray dictionary = program.Read(QStringLiteral("English.dat"));
    QFile list(program.Path(QStringLiteral("teacher.csv")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write(kTeachersList);
    list.close();
    program.Ui().MnuDoc->trigger();
    program.desktop.AnswerNext(toolkit::kMsgYes);
    program.desktop.AnswerNext(toolkit::kMsgOk);
    program.desktop.AnswerNext(toolkit::kMsgOk);

    QVERIFY(DropFiles(program.Window().DictionaryEditor(), {list.fileName()}));
    QCOMPARE(program.desktop.Messages().size(), 3);
    QCOMPARE(program.Window().DictionaryEditor(), nullptr);
    QCOMPARE(program.Window().windowTitle(), QStringLiteral("Vokaroマスター — teacher"));
    QCOMPARE(program.m.WordCount, 3);
    QCOMPARE(program.m.Words(0, 3), "fig");
    QCOMPARE(program.Read(QStringLiteral("English.dat")), dictionary);
  }
};

QTEST_MAIN(WordBooksTest)
#include "WordBooksTest.moc"
