// オプション → 表記のゆれを認める: the choice kept across runs apart from the data files, the
// typed course judging by it, the answer shown as registered after a variant, and a wrong English
// word explained in the prompt's place.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>
#include <map>

#include "drill/Spellings.h"
#include "tests/ui/main_window/TestProgram.h"
#include "tests/ui/support/FileWrites.h"
#include "tests/ui/support/Screenshot.h"
#include "ui/toolkit/Program.h"

using namespace core;
using namespace drill;

namespace {

const QString kChoices = QStringLiteral("ProVokaro2.ini");
const QString kAnswering = QStringLiteral("訳を入力してください？");

// The choices file as Qt writes it, its lines ended as the system's text files end theirs.
QByteArray ChoicesFile(const QByteArray& lines) {
  QByteArray file = lines;
  if (QSysInfo::productType() == QLatin1String("windows")) file.replace("\n", "\r\n");
  return file;
}

void Choose(TestProgram& program, bool variants) {
  QAction* item = program.Ui().MnuYure;
  if (item->isChecked() != variants) item->trigger();
  QCOMPARE(item->isChecked(), variants);
}

// Types `text` into the box and presses Enter.
void Submit(TestProgram& program, const QString& text) {
  program.Ui().TxtA1->setText(text);
  QTest::keyClick(program.Ui().TxtA1, Qt::Key_Return);
}

// The English word of the question on show.
std::string Asked(const TestProgram& program) { return program.m.Words(0, program.Drill().QNo); }

// What a learner who knows each word may type for it in 英→和入力.
const std::vector<TestEntry> kWords = {{"after", "の後で／後で"},
                                       {"apple", "りんご"},
                                       {"computer", "コンピューター"},
                                       {"darkness", "暗やみ"}};
const std::map<std::string, QString> kMeant = {{"after", QStringLiteral("後で")},
                                               {"apple", QStringLiteral("リンゴ")},
                                               {"computer", QStringLiteral("ｺﾝﾋﾟｭｰﾀｰ")},
                                               {"darkness", QStringLiteral("くらやみ")}};
constexpr std::string_view kDarknessSpellings = "darkness\t暗やみ\t暗闇\tくらやみ\n";

}  // namespace

class VariantsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { toolkit::SetUpApplication(*qApp); }

  void choiceSurvivesARestartAndLeavesTheDataFilesAlone();
  void aVariantIsRightAndShowsTheRegisteredMeaning_data();
  void aVariantIsRightAndShowsTheRegisteredMeaning();
  void aWrongWordIsExplainedAboveTheBox();
};

void VariantsTest::choiceSurvivesARestartAndLeavesTheDataFilesAlone() {
  TestProgram program(kWords);
  const QStringList dataFiles = {"Kidou.dat", "English.dat", "Kiroku.dat"};
  QList<QByteArray> before;
  for (const QString& name : dataFiles) before << program.Read(name);
  FileWrites writes(program.Path({}).toStdString());
  QVERIFY(!program.Ui().MnuYure->isChecked());
  const QString strict = program.Ui().ComS[1]->toolTip();

  // The pronunciation chosen before stays as it was.
  program.Ui().MnuSpeak->trigger();
  Choose(program, true);
  QCOMPARE(program.Read(kChoices),
           ChoicesFile("[answers]\nvariants=true\n\n[speech]\npronounce=true\n"));
  QVERIFY(program.Ui().ComS[1]->toolTip() != strict);
  for (int i = 0; i < dataFiles.size(); ++i) {
    QCOMPARE(program.Read(dataFiles[i]), before[i]);
    QCOMPARE(writes.Count(dataFiles[i].toStdString()), 0);
  }

  program.Restart();
  QVERIFY(program.Ui().MnuYure->isChecked());
  QVERIFY(program.Ui().MnuSpeak->isChecked());
  QVERIFY(program.Ui().ComS[1]->toolTip() != strict);
  program.Ui().ComS[1]->click();
  Submit(program, kMeant.at(Asked(program)));
  QCOMPARE(program.Total(), 1);
  program.Tick(11);

  Choose(program, false);
  QCOMPARE(program.Read(kChoices),
           ChoicesFile("[answers]\nvariants=false\n\n[speech]\npronounce=true\n"));
  program.Restart();
  QVERIFY(!program.Ui().MnuYure->isChecked());
  QCOMPARE(program.Ui().ComS[1]->toolTip(), strict);
  program.Ui().ComS[1]->click();
  Submit(program, kMeant.at(Asked(program)));
  QCOMPARE(program.Total(), 1);
  QCOMPARE(program.Read("Kidou.dat"), before[0]);
  QCOMPARE(writes.Count("Kidou.dat"), 0);
}

void VariantsTest::aVariantIsRightAndShowsTheRegisteredMeaning_data() {
  QTest::addColumn<bool>("variants");
  QTest::addRow("chosen") << true;
  QTest::addRow("not chosen") << false;
}

// Through each word in turn: chosen, the learner's way of writing it is right, and the box shows
// the meaning as registered until the next question; not chosen, it is wrong and stays as typed.
void VariantsTest::aVariantIsRightAndShowsTheRegisteredMeaning() {
  QFETCH(bool, variants);
  TestProgram program(kWords);
  program.Window().TakeSpellings(Spellings::Parse(kDarknessSpellings));
  const WindowControls& ui = program.Ui();
  Choose(program, variants);
  ui.ComS[1]->click();
  for (int question = 0; question < 4; ++question) {
    const QString typed = kMeant.at(Asked(program));
    const QString registered = program.Answer();
    Submit(program, typed);
    QCOMPARE(ui.TxtA1->text(), variants ? registered : typed);
    program.Tick(1);
    QCOMPARE(ui.PicOruno[0]->isVisible(), variants);
    QCOMPARE(ui.PicOruno[1]->isVisible(), !variants);
    program.Tick(3);
    QCOMPARE(ui.TxtA1->text(), variants ? registered : typed);
    program.Tick(7);
    if (!variants) {
      ui.ComH2[0]->click();
      ui.ComH2[1]->click();
    }
    QCOMPARE(ui.TxtA1->text(), QString());
  }
  QCOMPARE(program.Total(), 4);

  ui.ComR->click();
  ui.ComS[2]->click();
  const QString word = program.Answer();
  Submit(program, word.toUpper());
  QCOMPARE(ui.TxtA1->text(), word.toUpper());
  const QString fullWidth = QStringLiteral("　") + word;
  Submit(program, fullWidth);
  QCOMPARE(ui.TxtA1->text(), variants ? word : fullWidth);
  QCOMPARE(program.Total(), variants ? 5 : 4);
}

// Whichever of the two is asked, the other is typed; the prompt's place says what it means until
// the next submission, beside the hint button and above the box, clear of the picture.
void VariantsTest::aWrongWordIsExplainedAboveTheBox() {
  TestProgram program({{"mainly", "主に"}, {"primarily", "主として"}});
  const WindowControls& ui = program.Ui();
  Choose(program, true);
  ui.ComS[2]->click();
  const std::int16_t other = program.Drill().QNo == 1 ? 2 : 1;
  const QString word = QString::fromStdString(program.m.Words(0, other));
  const QString explained = word + QStringLiteral(" は「") +
                            QString::fromStdString(program.m.Words(1, other)) +
                            QStringLiteral("」の英単語です。");
  QLabel* prompt = ui.Label1[6];
  const QRect asking = prompt->geometry();

  Submit(program, word);
  QCOMPARE(prompt->text(), explained);
  QVERIFY(prompt->isVisible());
  QCOMPARE(prompt->pos(), asking.topLeft());
  QVERIFY(!prompt->geometry().intersects(ui.ComHint->geometry()));
  QVERIFY(!prompt->geometry().intersects(ui.TxtA1->geometry()));
  QVERIFY(prompt->heightForWidth(prompt->width()) <= prompt->height());
  program.Tick(1);
  const auto inWindow = [&program](const QWidget* widget) {
    return QRect(widget->mapTo(&program.Window(), QPoint()), widget->size());
  };
  QVERIFY(ui.PicOruno[1]->isVisible());
  QVERIFY(!inWindow(prompt).intersects(inWindow(ui.PicOruno[1])));
  SaveScreenshot(&program.Window(), QStringLiteral("normal_course_wrong_word"));
  // A reader says it with the verdict.
  QCOMPARE(program.desktop.Announced(), QStringList{QStringLiteral("不正解　") + explained});

  Submit(program, QStringLiteral("zzz"));
  QCOMPARE(prompt->text(), kAnswering);
  QCOMPARE(prompt->geometry(), asking);
  QCOMPARE(program.Total(), 0);
  // With the verdict on show already, the explanation is said alone.
  Submit(program, word);
  QCOMPARE(program.desktop.Announced().size(), 2);
  QCOMPARE(program.desktop.Announced().last(), explained);
}

QTEST_MAIN(VariantsTest)
#include "VariantsTest.moc"
