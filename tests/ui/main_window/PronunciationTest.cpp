// オプション → 英単語を発音する: which words are spoken when, the choice kept across runs apart
// from the data files, and the item where English cannot be spoken.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>
#include <filesystem>

#include "core/text/Utf8Path.h"
#include "tests/support/Process.h"
#include "tests/ui/main_window/TestProgram.h"
#include "tests/ui/support/FileWrites.h"
#include "ui/toolkit/Program.h"

using namespace core;
using namespace drill;

namespace {

const std::vector<TestEntry> kFruit = {
    {"apple", "りんご"}, {"grape", "ぶどう"}, {"lemon", "レモン"}, {"peach", "もも"}};

const QString kChoices = QStringLiteral("ProVokaro2.ini");
// The choices file as Qt writes it, its lines ended as the system's text files end theirs.
QByteArray ChoicesFile(const char* pronounce) {
  const QByteArray end = QSysInfo::productType() == QLatin1String("windows") ? "\r\n" : "\n";
  return "[speech]" + end + "pronounce=" + pronounce + end;
}
const QByteArray kPronounce = ChoicesFile("true");

// Checks or unchecks the item as the learner does.
void Choose(TestProgram& program, bool pronounce) {
  QAction* item = program.Ui().MnuSpeak;
  if (item->isChecked() != pronounce) item->trigger();
  QCOMPARE(item->isChecked(), pronounce);
}

// Opens the オプション menu and closes it again.
void OpenOptions(TestProgram& program) {
  QMenu* menu = program.Ui().MnuOp;
  menu->popup(program.Window().geometry().center());
  QVERIFY(QTest::qWaitForWindowExposed(menu));
  menu->hide();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// The English word of the question on show.
QString English(const TestProgram& program) {
  return QString::fromStdString(program.m.Words(0, program.Drill().QNo));
}

}  // namespace

class PronunciationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { toolkit::SetUpApplication(*qApp); }

  void wordsAreSpokenWhenTheEnglishIsShown_data();
  void wordsAreSpokenWhenTheEnglishIsShown();
  void choiceSurvivesARestartAndLeavesTheDataFilesAlone();
  void brokenChoicesGiveTheDefault_data();
  void brokenChoicesGiveTheDefault();
  void choiceThatCannotBeSavedIsSaid();
  void choicesThatAreNoFileAreSaidOnceAndLeftAlone_data();
  void choicesThatAreNoFileAreSaidOnceAndLeftAlone();
  void backupsTakeTheChoices();
  void withoutEnglishSpeechTheItemIsDisabled_data();
  void withoutEnglishSpeechTheItemIsDisabled();
  void itemWaitsForTheEngine();
};

void PronunciationTest::wordsAreSpokenWhenTheEnglishIsShown_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<bool>("pronounce");
  for (const bool pronounce : {true, false}) {
    for (int mode = 1; mode <= 4; ++mode) {
      QTest::addRow("mode %d, %s", mode, pronounce ? "chosen" : "not chosen") << mode << pronounce;
    }
  }
}

// Through three questions of a course: the English of each question in modes 1 and 3, the English
// of each answer shown in modes 2 and 4, after パス, 回答 or a right answer's sound; nothing at all
// unless chosen.
void PronunciationTest::wordsAreSpokenWhenTheEnglishIsShown() {
  QFETCH(int, mode);
  QFETCH(bool, pronounce);
  TestProgram program(kFruit);
  const WindowControls& ui = program.Ui();
  Choose(program, pronounce);
  QStringList expected;
  const auto shown = [&](bool question) {
    if (pronounce && question == (mode % 2 == 1)) expected << English(program);
  };

  ui.ComS[mode]->click();
  shown(true);
  QCOMPARE(program.desktop.Spoken(), expected);
  if (mode <= 2) {
    ui.ComH2[0]->click();
    shown(false);
    QCOMPARE(program.desktop.Spoken(), expected);
    ui.ComH2[1]->click();
    shown(true);
    QCOMPARE(program.desktop.Spoken(), expected);

    ui.TxtA1->setText(program.Answer());
    ui.ComH1->click();
    program.Tick(4);
    QCOMPARE(program.desktop.Spoken(), expected);
    shown(false);
    program.Tick(1);
    shown(true);
  } else {
    ui.ComA->click();
    shown(false);
    QCOMPARE(program.desktop.Spoken(), expected);
    ui.ComB[0]->click();
    shown(true);
    QCOMPARE(program.desktop.Spoken(), expected);
    ui.ComA->click();
    shown(false);
    ui.ComB[1]->click();
    shown(true);
  }
  QCOMPARE(program.desktop.Spoken(), expected);
  QCOMPARE(program.desktop.Speaking(), expected.isEmpty() ? QString() : expected.last());

  ui.ComR->click();
  QCOMPARE(program.desktop.Speaking(), QString());
}

void PronunciationTest::choiceSurvivesARestartAndLeavesTheDataFilesAlone() {
  TestProgram program(kFruit);
  const QStringList dataFiles = {"Kidou.dat", "English.dat", "Kiroku.dat"};
  QList<QByteArray> before;
  for (const QString& name : dataFiles) before << program.Read(name);
  FileWrites writes(program.Path({}).toStdString());
  QVERIFY(!program.Ui().MnuSpeak->isChecked());

  Choose(program, true);
  QCOMPARE(program.Read(kChoices), kPronounce);
  for (int i = 0; i < dataFiles.size(); ++i) {
    QCOMPARE(program.Read(dataFiles[i]), before[i]);
    QCOMPARE(writes.Count(dataFiles[i].toStdString()), 0);
  }

  program.Restart();
  QVERIFY(program.Ui().MnuSpeak->isChecked());
  program.Ui().ComS[1]->click();
  QCOMPARE(program.desktop.Spoken(), QStringList{English(program)});
  // Unchecked, the item cuts off the word as well.
  Choose(program, false);
  QCOMPARE(program.desktop.Speaking(), QString());
  QCOMPARE(program.Read(kChoices), ChoicesFile("false"));

  program.Restart();
  QVERIFY(!program.Ui().MnuSpeak->isChecked());
  QCOMPARE(program.Read("Kidou.dat"), before[0]);
  QCOMPARE(writes.Count("Kidou.dat"), 0);
}

void PronunciationTest::brokenChoicesGiveTheDefault_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addRow("not text") << QByteArray("\xff\xfe\x00\x01[\x80", 6);
  QTest::addRow("a section left open") << QByteArray("[speech\npronounce=true\n");
  QTest::addRow("neither true nor false") << QByteArray("[speech]\npronounce=1\n");
}

void PronunciationTest::brokenChoicesGiveTheDefault() {
  QFETCH(QByteArray, file);
  TestProgram program(kFruit);
  WriteFile(program.Path(kChoices), file);
  program.Restart();
  QVERIFY(!program.Ui().MnuSpeak->isChecked());
  program.Ui().ComS[1]->click();
  QVERIFY(program.desktop.Spoken().isEmpty());
  QVERIFY(program.desktop.Messages().isEmpty());

  Choose(program, true);
  QCOMPARE(program.Read(kChoices), kPronounce);
}

void PronunciationTest::choiceThatCannotBeSavedIsSaid() {
  TestProgram program(kFruit);
  QVERIFY(QDir().mkdir(program.Path(kChoices)));
  program.desktop.AnswerNext(toolkit::kMsgOk);

  Choose(program, true);
  QCOMPARE(program.desktop.Messages().size(), 1);
  QCOMPARE(program.desktop.Messages()[0].text,
           QStringLiteral("「英単語を発音する」の設定を「ProVokaro2.ini」に保存できませんでした。\r"
                          "この設定は終了するまで有効です。"));
  // The choice holds for this run all the same.
  program.Ui().ComS[1]->click();
  QCOMPARE(program.desktop.Spoken(), QStringList{English(program)});
}

void PronunciationTest::choicesThatAreNoFileAreSaidOnceAndLeftAlone_data() {
  QTest::addColumn<QString>("kind");
  QTest::addRow("a folder") << QStringLiteral("folder");
  QTest::addRow("a named pipe") << QStringLiteral("pipe");
}

// Read as the data files are read, never waiting on what is no file: the window starts with the
// item unchecked and says why once; a change of the item is said not to be kept, and what stands
// there stays.
void PronunciationTest::choicesThatAreNoFileAreSaidOnceAndLeftAlone() {
  QFETCH(QString, kind);
  TestProgram program(kFruit);
  const std::filesystem::path path = Utf8Path(program.Path(kChoices).toStdString());
  if (kind == QLatin1String("folder")) {
    std::filesystem::create_directory(path);
  } else if (!MakeNamedPipe(path)) {
    QSKIP("no named pipes among the files here");
  }
  program.desktop.AnswerNext(toolkit::kMsgOk);
  program.Restart();
  QCOMPARE(program.desktop.Messages().size(), 1);
  QCOMPARE(
      program.desktop.Messages()[0].text,
      QStringLiteral("「ProVokaro2.ini」は通常のファイルではないか、読み込めません。\r"
                     "「英単語を発音する」、「表記のゆれを認める」と「忘れかけた単語から出す」は"
                     "チェックなしで始めます。"));
  QVERIFY(!program.Ui().MnuSpeak->isChecked());
  QVERIFY(!program.Ui().MnuYure->isChecked());

  program.desktop.AnswerNext(toolkit::kMsgOk);
  Choose(program, true);
  QCOMPARE(program.desktop.Messages().size(), 2);
  QCOMPARE(program.desktop.Messages()[1].text,
           QStringLiteral("「英単語を発音する」の設定を「ProVokaro2.ini」に保存できませんでした。\r"
                          "この設定は終了するまで有効です。"));
  QVERIFY(!std::filesystem::is_regular_file(path));
}

void PronunciationTest::backupsTakeTheChoices() {
  // A first run has nothing to back up: its files are the delivered ones.
  TestProgram program(kFruit, Sjis(RecordsText(0, kFruit)));
  Choose(program, true);
  program.Ui().MnuEnd->trigger();
  QCOMPARE(program.desktop.Ends(), 1);
  const QDir backups(program.Path(QStringLiteral("backup")));
  const QStringList taken = backups.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  QCOMPARE(taken.size(), 1);
  QFile copy(backups.filePath(taken[0] + "/" + kChoices));
  QVERIFY(copy.open(QIODevice::ReadOnly));
  QCOMPARE(copy.readAll(), kPronounce);
}

void PronunciationTest::withoutEnglishSpeechTheItemIsDisabled_data() {
  QTest::addColumn<bool>("chosen");
  QTest::addRow("chosen before") << true;
  QTest::addRow("not chosen") << false;
}

// Disabled with the reason as its tip, once the window is up when pronunciation was chosen, or
// when the menu opens; nothing else changes.
void PronunciationTest::withoutEnglishSpeechTheItemIsDisabled() {
  QFETCH(bool, chosen);
  TestProgram program(kFruit);
  const QString problem = QStringLiteral("英語の音声が見つからないため、英単語を発音できません。");
  program.desktop.MakeSpeechImpossible(problem);
  if (chosen) WriteFile(program.Path(kChoices), kPronounce);
  const QByteArray choices = program.Read(kChoices);
  program.Restart();
  const WindowControls& ui = program.Ui();
  if (chosen) {
    QTRY_VERIFY(!ui.MnuSpeak->isEnabled());
  } else {
    QVERIFY(ui.MnuSpeak->isEnabled());
    OpenOptions(program);
  }
  QVERIFY(!ui.MnuSpeak->isEnabled());
  QCOMPARE(ui.MnuSpeak->toolTip(), problem);
  QVERIFY(ui.MnuOp->toolTipsVisible());
  QVERIFY(!ui.MnuSpeak->isChecked());

  ui.ComS[1]->click();
  QVERIFY(program.desktop.Spoken().isEmpty());
  QCOMPARE(program.Read(kChoices), choices);
}

// Until the engine answers, the item is disabled saying so and nothing is spoken; its answer
// enables and checks the item, with no menu opened again.
void PronunciationTest::itemWaitsForTheEngine() {
  TestProgram program(kFruit);
  program.desktop.HoldSpeechAnswer();
  WriteFile(program.Path(kChoices), kPronounce);
  program.Restart();
  const WindowControls& ui = program.Ui();
  QTRY_COMPARE(ui.MnuSpeak->toolTip(), QStringLiteral("英単語の発音を準備しています。"));
  QVERIFY(!ui.MnuSpeak->isEnabled());
  QVERIFY(!ui.MnuSpeak->isChecked());
  ui.ComS[1]->click();
  QVERIFY(program.desktop.Spoken().isEmpty());

  program.desktop.AnswerSpeech();
  QVERIFY(ui.MnuSpeak->isEnabled());
  QVERIFY(ui.MnuSpeak->isChecked());
  ui.ComH2[0]->click();
  ui.ComH2[1]->click();
  QCOMPARE(program.desktop.Spoken(), QStringList{English(program)});
  QCOMPARE(program.Read(kChoices), kPronounce);
}

QTEST_MAIN(PronunciationTest)
#include "PronunciationTest.moc"
