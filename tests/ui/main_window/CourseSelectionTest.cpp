// The main window outside the two courses: its layout, loading, starting and leaving a course,
// the menus and closing.

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "core/format/DataError.h"
#include "core/tables/Entries.h"
#include "tests/support/UnrenameableFile.h"
#include "tests/ui/main_window/TestProgram.h"
#include "tests/ui/support/FileWrites.h"
#include "tests/ui/support/Screenshot.h"
#include "ui/toolkit/ClickArea.h"
#include "ui/toolkit/Program.h"

using namespace core;
using namespace drill;

using Pick = QWidget* (*)(const WindowControls&);
// Registered as a metatype so that a test table can hold a Pick and QFETCH can read it back. The
// rows are built before any window exists, so they carry a function that finds the control in
// whichever window the test creates, not a pointer to the control. The unary plus in PICK turns
// its captureless lambda into a plain function pointer, which is the type the column stores.
Q_DECLARE_METATYPE(Pick)

#define PICK(control) +[](const WindowControls& c) -> QWidget* { return c.control; }

namespace {

// Three entries keep the shares from dividing evenly, which shows how a score is cut to a whole
// number: 2 blue of 3 reads 66, not 67, and 1 of 3 reads 33. In the records below, row 0 carries
// the total in its second field, and each later row gives an entry's number followed by its states
// in modes 1 to 4.
const std::vector<TestEntry> kThreeWords = {{"apple", "りんご"}, {"dog", "犬"}, {"cat", "猫"}};

// Total 12. Blue entries per mode: 2 of 3 in mode 1, 3 in mode 2, none in mode 3, 1 in mode 4.
const QByteArray kRecords = "0,12,0,0,0\r\n1,3,3,0,3\r\n2,3,3,0,0\r\n3,0,3,0,0\r\n";

// The captions keep the order of the actions, so comparing the list checks the arrangement of a
// menu as well as its wording.
QStringList Captions(const QList<QAction*>& actions) {
  QStringList captions;
  for (const QAction* action : actions) captions << action->text();
  return captions;
}

// The result is indexed like LblP: place 0 is the total of questions, and places 1 to 4 are the
// percentages of the modes with those numbers.
QStringList Scores(const WindowControls& ui) {
  QStringList scores;
  for (const QLabel* label : ui.LblP) scores << label->text();
  return scores;
}

// Tries the two widget classes that show a fixed text. Anything else, such as a panel or the
// answer box, gives a null string, which compares equal to the empty caption in the layout rows.
QString Caption(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* button = qobject_cast<const QPushButton*>(widget)) return button->text();
  return {};
}

}  // namespace

// Each test builds its own TestProgram from a word list and, where states matter, a records file,
// so nothing carries over from one test or table row to the next. A test works the real controls
// and then looks at the widgets, the tables in memory and the files on disk. Answers to message
// boxes are queued before the action that raises them, because the box is answered while that
// action is still running.
class CourseSelectionTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this once, before the first test, when QTEST_MAIN has already created the
  // application that qApp points to. What it sets up therefore holds for every window made later.
  void initTestCase() { toolkit::SetUpApplication(*qApp); }

  void controlsStandAsLaidOut_data();
  void controlsStandAsLaidOut();
  void stackingOrder_data();
  void stackingOrder();
  void loadShowsTheCourseSelectionAlone();
  void menus();

  void courseStart_data();
  void courseStart();
  void courseSelectionReturnsAndRefreshesScores();
  void emptyDictionaryStartsNoCourse();

  void recordReset_data();
  void recordReset();
  void pendingResetShowsTheZeroedScores();
  void versionBox();
  void closeBoxSavesRecords();
  void endSavesOnceAndEnds();
  void saveFailureIsReported_data();
  void saveFailureIsReported();
};

// One row per control, grouped by the container its coordinates are relative to. Qt Test pairs
// this function with the test through the _data suffix and runs the test once per row, each time
// with a new window.
void CourseSelectionTest::controlsStandAsLaidOut_data() {
  QTest::addColumn<Pick>("container");
  QTest::addColumn<Pick>("control");
  // In twips; a width of 0 marks a label sized to its caption, whose size depends on the font.
  QTest::addColumn<QRect>("twips");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<double>("points");  // 0: no text of its own
  QTest::addColumn<bool>("bold");
  QTest::addColumn<bool>("italic");
  // The background of panels, plates and button faces, or the text colour of transparent labels;
  // invalid where the desktop's own colour is used.
  QTest::addColumn<QColor>("colour");
  // The palette role under which the colour is looked up: a panel or plate keeps it as its window
  // colour, a button as its face, and a transparent label as its text.
  QTest::addColumn<int>("role");

  const QColor panel(105, 150, 132);
  const QColor cream(233, 232, 190);
  const QColor heading(255, 255, 192);
  const QColor yellow(255, 255, 0);
  const QColor white(255, 255, 255);
  const QColor grey(64, 64, 64);
  const QColor plate(134, 162, 147);
  const QColor red(255, 0, 0);
  // Held as plain ints to match the role column; the test casts them back to a ColorRole.
  const int back = QPalette::Window;
  const int face = QPalette::Button;
  const int text = QPalette::WindowText;
  // The window's client area is reached as the parent of one of its panels. Comparing the other
  // controls' parents with it shows that they are direct children of the same area and not of a
  // panel.
  const Pick client =
      +[](const WindowControls& c) -> QWidget* { return c.PicFrKose->parentWidget(); };

  // The panels and the reaction pictures stand where Form_Load has moved them.
  QTest::addRow("PicOruno(1)") << client << PICK(PicOruno[1]) << QRect(5400, 900, 2955, 2955) << ""
                               << 0.0 << false << false << QColor() << back;
  QTest::addRow("PicOruno(0)") << client << PICK(PicOruno[0]) << QRect(5400, 900, 2955, 2955) << ""
                               << 0.0 << false << false << QColor() << back;
  QTest::addRow("ComR") << client << PICK(ComR) << QRect(6180, 60, 2115, 375) << "コースセレクト"
                        << 12.0 << false << false << QColor(255, 192, 128) << face;
  const QList<std::pair<const char*, Pick>> lamps = {{"PicP(4)", PICK(PicP[4])},
                                                     {"PicP(3)", PICK(PicP[3])},
                                                     {"PicP(2)", PICK(PicP[2])},
                                                     {"PicP(1)", PICK(PicP[1])},
                                                     {"PicP(0)", PICK(PicP[0])}};
  // The five lamps share one rectangle, so the visible one appears in the same spot whatever the
  // state. The name is passed to newRow because addRow would read it as a printf format.
  for (const auto& [name, lamp] : lamps) {
    QTest::newRow(name) << client << lamp << QRect(6780, 2280, 900, 375) << "" << 0.0 << false
                        << false << QColor() << back;
  }
  // The three panels have the same rectangle, 537 by 385 pixels at (50, 50). Which part of the
  // program the user sees is thus decided by their visibility alone, not by their place.
  QTest::addRow("PicFrNomal") << client << PICK(PicFrNomal) << QRect(750, 750, 8055, 5775) << ""
                              << 0.0 << false << false << panel << back;
  QTest::addRow("PicFrEagy") << client << PICK(PicFrEagy) << QRect(750, 750, 8055, 5775) << ""
                             << 0.0 << false << false << panel << back;
  QTest::addRow("PicFrKose") << client << PICK(PicFrKose) << QRect(750, 750, 8055, 5775) << ""
                             << 0.0 << false << false << panel << back;
  QTest::addRow("ImgCeacret") << client << PICK(ImgCeacret) << QRect(120, 6660, 795, 315) << ""
                              << 0.0 << false << false << QColor() << back;

  const Pick kose = PICK(PicFrKose);
  QTest::addRow("ComS(4)") << kose << PICK(ComS[4]) << QRect(780, 3660, 3615, 495)
                           << "和　→　英　口答" << 12.0 << true << false << cream << face;
  QTest::addRow("ComS(3)") << kose << PICK(ComS[3]) << QRect(780, 3000, 3615, 495)
                           << "英　→　和　口答" << 12.0 << true << false << cream << face;
  QTest::addRow("ComS(2)") << kose << PICK(ComS[2]) << QRect(780, 1980, 3615, 495)
                           << "和　→　英　入力" << 12.0 << true << false << cream << face;
  QTest::addRow("ComS(1)") << kose << PICK(ComS[1]) << QRect(780, 1320, 3015, 375)
                           << "英　→　和　入力" << 9.75 << false << true << QColor(192, 192, 192)
                           << face;
  // The first of the labels with width 0: its position is checked but its size is not, since the
  // size follows the font on the machine running the test.
  QTest::addRow("Label1(13)") << kose << PICK(Label1[13]) << QRect(5880, 3840, 0, 0) << "％" << 12.0
                              << true << false << grey << text;
  QTest::addRow("Label1(12)") << kose << PICK(Label1[12]) << QRect(5880, 3180, 0, 0) << "％" << 12.0
                              << true << false << grey << text;
  QTest::addRow("Label1(11)") << kose << PICK(Label1[11]) << QRect(5880, 2160, 0, 0) << "％" << 12.0
                              << true << false << grey << text;
  QTest::addRow("Label1(10)") << kose << PICK(Label1[10]) << QRect(5880, 1380, 0, 0) << "％" << 12.0
                              << true << false << grey << text;
  QTest::addRow("Label1(9)") << kose << PICK(Label1[9]) << QRect(3840, 4680, 0, 0) << "回" << 12.0
                             << true << false << white << text;
  // The captions of the score labels follow from kRecords, not from the layout: 12 is the total,
  // and the rows below expect 33, 0, 100 and 66 for modes 4, 3, 2 and 1. Changing the records
  // means changing these rows too.
  QTest::addRow("LblP(0)") << kose << PICK(LblP[0]) << QRect(2700, 4620, 1035, 375) << "12" << 15.75
                           << true << false << white << text;
  QTest::addRow("Label1(8)") << kose << PICK(Label1[8]) << QRect(1020, 4680, 0, 0) << "総質問回数"
                             << 12.0 << true << false << white << text;
  QTest::addRow("LblP(4)") << kose << PICK(LblP[4]) << QRect(4380, 3780, 1275, 375) << "33" << 15.75
                           << true << false << QColor() << text;
  QTest::addRow("LblP(3)") << kose << PICK(LblP[3]) << QRect(4380, 3120, 1275, 375) << "0" << 15.75
                           << true << false << QColor() << text;
  QTest::addRow("LblP(2)") << kose << PICK(LblP[2]) << QRect(4380, 2100, 1275, 375) << "100"
                           << 15.75 << true << false << QColor() << text;
  QTest::addRow("LblP(1)") << kose << PICK(LblP[1]) << QRect(4380, 1320, 1275, 375) << "66" << 15.75
                           << true << false << QColor() << text;
  QTest::addRow("Label1(3)") << kose << PICK(Label1[3]) << QRect(5220, 780, 0, 0) << "習得度"
                             << 12.0 << true << false << heading << text;
  QTest::addRow("Label1(2)") << kose << PICK(Label1[2]) << QRect(240, 2700, 0, 0)
                             << "イージーコース" << 12.0 << true << false << heading << text;
  QTest::addRow("Label1(1)") << kose << PICK(Label1[1]) << QRect(360, 900, 0, 0) << "ノーマルコース"
                             << 12.0 << true << false << heading << text;
  QTest::addRow("Label1(0)") << kose << PICK(Label1[0]) << QRect(780, 360, 0, 0) << "コースセレクト"
                             << 14.25 << true << false << yellow << text;

  const Pick nomal = PICK(PicFrNomal);
  QTest::addRow("ComHint") << nomal << PICK(ComHint) << QRect(4320, 1620, 855, 855) << "" << 0.0
                           << false << false << QColor() << face;
  QTest::addRow("PicNextQ") << nomal << PICK(PicNextQ) << QRect(4140, 2760, 3555, 1815) << "" << 0.0
                            << false << false << panel << back;
  // This button is a child of PicNextQ, so its position counts from that panel's corner: (300,
  // 660) inside a panel at (4140, 2760) is (4440, 3420) on the course panel, borders aside.
  // ComH2(0) in the next row lies directly on the course panel.
  QTest::addRow("ComH2(1)") << PICK(PicNextQ) << PICK(ComH2[1]) << QRect(300, 660, 1935, 555)
                            << "次の問題" << 18.0 << false << false << cream << face;
  QTest::addRow("ComH2(0)") << nomal << PICK(ComH2[0]) << QRect(6060, 3660, 1095, 375) << "パス"
                            << 18.0 << false << false << cream << face;
  QTest::addRow("ComH1") << nomal << PICK(ComH1) << QRect(4320, 3420, 1695, 615) << "決定" << 18.0
                         << false << false << cream << face;
  QTest::addRow("TxtA1") << nomal << PICK(TxtA1) << QRect(540, 3420, 3675, 615) << "" << 20.25
                         << false << false << QColor() << back;
  QTest::addRow("LblTit1") << nomal << PICK(LblTit1) << QRect(2460, 240, 2775, 495) << "" << 21.75
                           << false << false << red << text;
  QTest::addRow("Label1(6)") << nomal << PICK(Label1[6]) << QRect(600, 1920, 0, 0)
                             << "訳を入力してください？" << 14.25 << true << false << yellow
                             << text;
  QTest::addRow("LblQ1") << nomal << PICK(LblQ1) << QRect(540, 960, 4815, 495) << "" << 20.25
                         << true << false << plate << back;
  QTest::addRow("Label1(4)") << nomal << PICK(Label1[4]) << QRect(0, 0, 0, 0) << "ノーマルコース"
                             << 14.25 << true << false << yellow << text;

  const Pick eagy = PICK(PicFrEagy);
  const Pick fraB = PICK(FraB);
  // The container of the next four rows, and itself a child of the easy course panel. Their
  // coordinates count from its corner.
  QTest::addRow("FraB") << eagy << fraB << QRect(240, 1800, 6675, 1875) << "" << 0.0 << false
                        << false << panel << back;
  QTest::addRow("ComB(1)") << fraB << PICK(ComB[1]) << QRect(2220, 1380, 1815, 495)
                           << "不正解だった" << 12.0 << true << false << cream << face;
  QTest::addRow("ComB(0)") << fraB << PICK(ComB[0]) << QRect(360, 1380, 1755, 495) << "正解だった"
                           << 12.0 << true << false << cream << face;
  QTest::addRow("LblA2") << fraB << PICK(LblA2) << QRect(360, 300, 4335, 495) << "" << 20.25 << true
                         << false << white << back;
  QTest::addRow("Label1(7)") << fraB << PICK(Label1[7]) << QRect(360, 1020, 0, 0)
                             << "回答がわかりましたか？" << 14.25 << true << false << yellow
                             << text;
  QTest::addRow("ComA") << eagy << PICK(ComA) << QRect(2160, 2940, 1695, 615) << "回答" << 18.0
                        << false << false << cream << face;
  QTest::addRow("LblQ2") << eagy << PICK(LblQ2) << QRect(600, 1260, 4635, 495) << "" << 20.25
                         << true << false << plate << back;
  QTest::addRow("LblTit2") << eagy << PICK(LblTit2) << QRect(2220, 420, 2775, 495) << "" << 21.75
                           << false << false << red << text;
  QTest::addRow("Label1(5)") << eagy << PICK(Label1[5]) << QRect(0, 0, 0, 0) << "イージーコース"
                             << 14.25 << true << false << yellow << text;
}

void CourseSelectionTest::controlsStandAsLaidOut() {
  // QFETCH finds a column by the variable's name and needs the very type the column was declared
  // with, so a change to either has to be made in both functions.
  QFETCH(Pick, container);
  QFETCH(Pick, control);
  QFETCH(QRect, twips);
  QFETCH(QString, caption);
  QFETCH(double, points);
  QFETCH(bool, bold);
  QFETCH(bool, italic);
  QFETCH(QColor, colour);
  QFETCH(int, role);

  // Loaded with kRecords because the rows for LblP expect the scores these records give.
  TestProgram program(kThreeWords, kRecords);
  QWidget* widget = control(program.Ui());
  QWidget* parent = container(program.Ui());
  // The parent is checked first because geometry is relative to it: the right numbers in the wrong
  // container would still put the control in the wrong place.
  QCOMPARE(widget->parentWidget(), parent);

  // Within a bordered panel the layout's origin lies inside the border.
  const QPoint origin = parent->contentsRect().topLeft();
  // At 96 dots per inch a pixel is 15 twips. ComR, for example, at (6180, 60) and 2115 by 375
  // twips, must stand at (412, 4) and measure 141 by 25 pixels.
  const QRect pixels(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
  if (twips.width() == 0) {
    QCOMPARE(widget->pos(), pixels.topLeft() + origin);
  } else {
    // Moved by the container's border, because the layout counts from inside it while Qt's
    // geometry counts from the outer corner. A container without a border gives an offset of (0,
    // 0).
    QCOMPARE(widget->geometry(), pixels.translated(origin));
  }
  QCOMPARE(Caption(widget), caption);
  // Rows with 0 points have no text, so their font is left unchecked.
  if (points > 0) {
    QCOMPARE(widget->font().pointSizeF(), points);
    QCOMPARE(widget->font().bold(), bold);
    QCOMPARE(widget->font().italic(), italic);
  }
  // An invalid colour leaves the palette unchecked, as the desktop's own colour differs between
  // machines.
  if (colour.isValid()) {
    QCOMPARE(widget->palette().color(static_cast<QPalette::ColorRole>(role)), colour);
    // A child widget paints its window colour only when it fills its own background. Without this
    // check the palette could hold the right colour while the parent's showed through.
    if (role == QPalette::Window) QVERIFY(widget->autoFillBackground());
  }
}

// Each row lists siblings from the topmost down. The order matters because several of them
// overlap, and the upper one both hides the lower and takes its mouse clicks.
void CourseSelectionTest::stackingOrder_data() {
  QTest::addColumn<QList<Pick>>("fromTop");
  QTest::addRow("window") << QList<Pick>{PICK(PicOruno[1]), PICK(PicOruno[0]), PICK(ComR),
                                         PICK(PicP[4]),     PICK(PicP[3]),     PICK(PicP[2]),
                                         PICK(PicP[1]),     PICK(PicP[0]),     PICK(PicFrNomal),
                                         PICK(PicFrEagy),   PICK(PicFrKose),   PICK(ImgCeacret)};
  // PicNextQ must lie above ComH1 and ComH2(0). It spans 4140 to 7695 twips across and 2760 to
  // 4575 down, which takes in both buttons, so showing the panel covers them without hiding each
  // one.
  QTest::addRow("normal course") << QList<Pick>{PICK(ComHint),   PICK(PicNextQ), PICK(ComH2[0]),
                                                PICK(ComH1),     PICK(TxtA1),    PICK(LblTit1),
                                                PICK(Label1[6]), PICK(LblQ1),    PICK(Label1[4])};
  // FraB reaches from 1800 to 3675 twips down and ComA from 2940 to 3555, so the panel with the
  // two grading buttons covers the answer button when it is shown.
  QTest::addRow("easy course") << QList<Pick>{PICK(FraB), PICK(ComA), PICK(LblQ2), PICK(LblTit2),
                                              PICK(Label1[5])};
}

void CourseSelectionTest::stackingOrder() {
  QFETCH(QList<Pick>, fromTop);
  TestProgram program(kThreeWords);
  // A widget's siblings are stacked in the order of its parent's children, the last on top.
  QObject* parent = fromTop.front()(program.Ui())->parent();
  // Starts one past the last index, so that the first control in the list passes wherever it
  // stands. After that each index must be lower than the one before. Only the relative order is
  // checked, so other children may lie in between.
  qsizetype above = parent->children().size();
  for (const Pick pick : fromTop) {
    QWidget* widget = pick(program.Ui());
    // A control with another parent would have index -1 below and pass as the lowest of all, so
    // the common parent is made sure of first.
    QCOMPARE(widget->parent(), parent);
    const qsizetype place = parent->children().indexOf(widget);
    // The message names the control by its caption, which is empty for panels and pictures.
    QVERIFY2(place < above, qPrintable(Caption(widget) + " lies too high"));
    above = place;
  }
}

void CourseSelectionTest::loadShowsTheCourseSelectionAlone() {
  TestProgram program(kThreeWords, kRecords);
  FomVokaro2& window = program.Window();
  const WindowControls& ui = program.Ui();
  SaveScreenshot(&window, QStringLiteral("course_selection"));

  QCOMPARE(window.windowTitle(), QStringLiteral("Vokaroマスター"));
  QCOMPARE(window.centralWidget()->size(), QSize(639, 471));
  QCOMPARE(window.centralWidget()->palette().color(QPalette::Window), QColor(134, 162, 147));
  // Centred with its frame, which the window system added only once the window was shown.
  QVERIFY(window.frameGeometry().size() != window.size());
  // The centre is that of the whole screen, not of the area a task bar leaves free.
  QCOMPARE(window.frameGeometry().center(), window.screen()->geometry().center());

  QCOMPARE(Scores(ui), (QStringList{"12", "66", "100", "0", "33"}));
  QVERIFY(ui.PicFrKose->isVisible());
  QVERIFY(!ui.PicFrNomal->isVisible());
  QVERIFY(!ui.PicFrEagy->isVisible());
  QVERIFY(!ui.ComR->isVisible());
  // No lamp is -1 and not 0, because 0 is itself a state that a running course can show.
  QCOMPARE(program.ShownLamp(), -1);
  QVERIFY(!ui.PicP[0]->isVisible());
  QVERIFY(!ui.PicOruno[0]->isVisible());
  QVERIFY(!ui.PicOruno[1]->isVisible());
  QVERIFY(!ui.TimA->isActive());
  QCOMPARE(ui.ComS[1]->toolTip(), QStringLiteral("決まった和訳を入力しないと正解になりません。"));
  QCOMPARE(ui.LblP[0]->alignment(), Qt::Alignment(Qt::AlignCenter));
  // Tested as a flag because the alignment may carry a vertical part as well, whereas the total
  // above must match exactly.
  for (int mode = 1; mode <= 4; ++mode) QVERIFY(ui.LblP[mode]->alignment() & Qt::AlignRight);
}

// Checks what each menu holds, in order, both by object and by caption: the first shows that the
// right action sits in the place, the second that it reads correctly.
void CourseSelectionTest::menus() {
  TestProgram program(kThreeWords);
  const WindowControls& ui = program.Ui();
  QMenuBar* bar = program.Window().menuBar();
  QCOMPARE(Captions(bar->actions()), (QStringList{"ファイル", "オプション", "Ｖｅｒ情報"}));
  QCOMPARE(bar->actions()[0]->menu(), ui.MnuF);
  QCOMPARE(bar->actions()[1]->menu(), ui.MnuOp);
  // The version entry is an action placed straight on the bar, so a click on it acts at once
  // instead of opening a menu.
  QCOMPARE(bar->actions()[2], ui.MnuVer);
  QCOMPARE(ui.MnuVer->menu(), nullptr);
  // MnuBook is a submenu, so it appears in the list as its menuAction and not as an action of its
  // own.
  QCOMPARE(ui.MnuF->actions(), (QList<QAction*>{ui.MnuBook->menuAction(), ui.MnuEnd, ui.MnuReSet}));
  QCOMPARE(Captions(ui.MnuF->actions()), (QStringList{"単語帳", "終了", "記録リセット"}));
  QCOMPARE(ui.MnuOp->actions(),
           (QList<QAction*>{ui.MnuDoc, ui.MnuSpeak, ui.MnuYure, ui.MnuReview, ui.MnuRireki}));
  QCOMPARE(Captions(ui.MnuOp->actions()),
           (QStringList{"辞書編集", "英単語を発音する", "表記のゆれを認める",
                        "忘れかけた単語から出す", "学習の記録"}));
  // The three options that can be switched on; each starts off in a program given only a word
  // list.
  for (const QAction* choice : {ui.MnuSpeak, ui.MnuYure, ui.MnuReview}) {
    QVERIFY(choice->isCheckable());
    QVERIFY(!choice->isChecked());
  }
  for (const QAction* action : {ui.MnuEnd, ui.MnuReSet, ui.MnuDoc, ui.MnuSpeak, ui.MnuYure,
                                ui.MnuReview, ui.MnuRireki, ui.MnuVer}) {
    QVERIFY(action->shortcut().isEmpty());
  }
}

// The modes differ in direction and in how the answer is given. Each row also uses a state of its
// own, so a lamp taken from another mode's column would show the wrong number. Question column 0
// holds the word and column 1 its meaning.
void CourseSelectionTest::courseStart_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("state");  // of every entry in the mode
  QTest::addColumn<QString>("title");
  QTest::addColumn<int>("questionColumn");

  QTest::addRow("英→和 入力") << 1 << 3 << "英　→　和" << 0;
  QTest::addRow("和→英 入力") << 2 << 0 << "和　→　英" << 1;
  QTest::addRow("英→和 口答") << 3 << 2 << "英　→　和" << 0;
  QTest::addRow("和→英 口答") << 4 << 1 << "和　→　英" << 1;
}

void CourseSelectionTest::courseStart() {
  QFETCH(int, mode);
  QFETCH(int, state);
  QFETCH(QString, title);
  QFETCH(int, questionColumn);

  TestProgram program(kThreeWords);
  ModVokaro2& m = program.m;
  // Every entry gets the same state in this mode, so the expected lamp is known whichever entry
  // the course asks. Entries count from 1; index 0 is not an entry but holds the total, as
  // Kiroku(1, 0).
  for (int i = 1; i <= m.WordCount; ++i) m.Kiroku(mode, i) = static_cast<std::int16_t>(state);
  const WindowControls& ui = program.Ui();
  // Modes 1 and 2 are the course with a typed answer; modes 3 and 4 have the user judge the
  // answer. Each course has its own panel, question label and title.
  const bool normal = mode <= 2;
  QLabel* question = normal ? ui.LblQ1 : ui.LblQ2;

  // Clicked without taking the focus: hiding the course selection would otherwise pass the focus
  // of its button on along the focus chain, which leads to the answer box by itself.
  QApplication::focusWidget()->clearFocus();
  ui.ComS[mode]->click();

  const DrillState& drill = program.Drill();
  QCOMPARE(drill.Mode, mode);
  // The entry asked may be any of them, so the test checks the range and then uses QNo to look up
  // the text that must be shown.
  QVERIFY(drill.QNo >= 1 && drill.QNo <= m.WordCount);
  QCOMPARE(question->text(), QString::fromStdString(m.Words(questionColumn, drill.QNo)));
  QCOMPARE((normal ? ui.LblTit1 : ui.LblTit2)->text(), title);
  QCOMPARE(program.ShownLamp(), state);
  QCOMPARE(ui.PicFrNomal->isVisible(), normal);
  QCOMPARE(ui.PicFrEagy->isVisible(), !normal);
  QVERIFY(!ui.PicFrKose->isVisible());
  QVERIFY(ui.ComR->isVisible());
  QCOMPARE(drill.HintCount, 0);
  // Starting a course asks a question but does not count it; the total moves when an answer is
  // graded.
  QCOMPARE(program.Total(), 0);
  if (normal) {
    QVERIFY(ui.TxtA1->text().isEmpty());
    QVERIFY(ui.ComHint->isVisible());
    // The user can type at once, without clicking into the answer box.
    QCOMPARE(QApplication::focusWidget(), ui.TxtA1);
  } else {
    // The grading buttons stay hidden until the answer has been asked for, so nothing can be
    // graded before it is seen.
    QVERIFY(!ui.FraB->isVisible());
  }
}

void CourseSelectionTest::courseSelectionReturnsAndRefreshesScores() {
  TestProgram program(kThreeWords, kRecords);
  // Set after loading, so the labels still show mode 3 as it was read from the file, with no blue
  // entry. Yellow is chosen because one right answer turns it blue, which changes the percentage.
  for (int i = 1; i <= 3; ++i) program.m.Kiroku(3, i) = StateYellow;
  const WindowControls& ui = program.Ui();
  ui.ComS[3]->click();
  ui.ComA->click();
  // Grades the answer as right: one entry of mode 3 goes from yellow to blue and the total from 12
  // to 13, both in memory only at this point.
  ui.ComB[0]->click();
  // The scores show the states as they stood at the last refresh until the course is left.
  QCOMPARE(Scores(ui), (QStringList{"12", "66", "100", "0", "33"}));

  ui.ComR->click();

  QVERIFY(ui.PicFrKose->isVisible());
  QVERIFY(!ui.PicFrEagy->isVisible());
  QVERIFY(!ui.PicFrNomal->isVisible());
  QVERIFY(!ui.ComR->isVisible());
  QCOMPARE(program.ShownLamp(), -1);
  QVERIFY(!ui.PicP[0]->isVisible());
  // Leaving the course keeps its mode; it does not go back to 0.
  QCOMPARE(program.Drill().Mode, 3);
  // The refresh brings in both changes: 13 questions, and 1 blue entry of 3, which is 33 percent
  // in mode 3. The other modes keep their scores.
  QCOMPARE(Scores(ui), (QStringList{"13", "66", "100", "33", "33"}));
  // Beside them, what a percentage of a large dictionary would not show yet.
  const auto progress = [&program](int i) {
    // Looks the label up by its object name, such as "LblRun(3)", so the test depends on the
    // window giving its labels these names.
    return program.Window().findChild<QLabel*>(QStringLiteral("LblRun(%1)").arg(i))->text();
  };
  // Place 0 counts this run alone, one question and one right answer, where the total beside it
  // also includes the 12 from the file.
  QCOMPARE(progress(0), QStringLiteral("今回 1 問　正解 1"));
  // One entry turned blue and two are still yellow, which accounts for all three.
  QCOMPARE(progress(3), QStringLiteral("青 1　黄 2"));
}

// All four modes are tried in one window, so the test also shows that a refused start leaves
// nothing behind to disturb the next one.
void CourseSelectionTest::emptyDictionaryStartsNoCourse() {
  TestProgram program({});
  const WindowControls& ui = program.Ui();
  for (int mode = 1; mode <= 4; ++mode) {
    program.desktop.AnswerNext(toolkit::kMsgOk);
    ui.ComS[mode]->click();
    // The messages add up over the loop, so after mode 3 there must be three: one for each click
    // and no more.
    QCOMPARE(program.desktop.Messages().size(), mode);
    QCOMPARE(program.desktop.Messages().last().text,
             QStringLiteral("辞書に単語が登録されていません。\r"
                            "「オプション」の「辞書編集」で単語を登録してください。"));
    // Mode and QNo keep their starting value of 0, so the start is refused before the state of the
    // course is touched.
    QCOMPARE(program.Drill().Mode, 0);
    QCOMPARE(program.Drill().QNo, 0);
    QVERIFY(ui.PicFrKose->isVisible());
    QVERIFY(!ui.PicFrNomal->isVisible());
    QVERIFY(!ui.PicFrEagy->isVisible());
    QVERIFY(!ui.ComR->isVisible());
    QCOMPARE(program.ShownLamp(), -1);
  }
}

void CourseSelectionTest::recordReset_data() {
  QTest::addColumn<int>("answer");
  QTest::addColumn<QByteArray>("records");
  QTest::addColumn<QStringList>("scores");

  // A confirmed reset clears the total and every state but keeps one row per entry, since the
  // dictionary itself is not changed.
  QTest::addRow("OK") << toolkit::kMsgOk
                      << QByteArray("0,0,0,0,0\r\n1,0,0,0,0\r\n2,0,0,0,0\r\n3,0,0,0,0\r\n")
                      << QStringList{"0", "0", "0", "0", "0"};
  // A refused reset must leave the file byte for byte as it was, and the scores with it.
  QTest::addRow("Cancel") << toolkit::kMsgCancel << kRecords
                          << QStringList{"12", "66", "100", "0", "33"};
}

void CourseSelectionTest::recordReset() {
  QFETCH(int, answer);
  QFETCH(QByteArray, records);
  QFETCH(QStringList, scores);

  TestProgram program(kThreeWords, kRecords);
  program.desktop.AnswerNext(answer);
  program.Ui().MnuReSet->trigger();

  QCOMPARE(program.desktop.Messages().size(), 1);
  const toolkit::ScriptedDesktop::Message& message = program.desktop.Messages().front();
  QCOMPARE(message.text, QStringLiteral("習得度の記録をすべてリセットしていいですか？"));
  QCOMPARE(message.title, QStringLiteral("RESET"));
  QCOMPARE(message.buttons, toolkit::MsgButtons::OkCancel);
  // Read straight after the menu action, with the window still open: the reset is written at once
  // and does not wait for the program to close.
  QCOMPARE(program.Read(QStringLiteral("Kiroku.dat")), records);
  QCOMPARE(Scores(program.Ui()), scores);
  QCOMPARE(program.Total(), scores[0].toInt());
}

// A reset after the editor removed a word, whose records file cannot be replaced yet: the learner
// is told it will be completed, the scores show it at once, and the close completes it.
void CourseSelectionTest::pendingResetShowsTheZeroedScores() {
  TestProgram program(kThreeWords, kRecords);
  // Removed in memory only, so the file still has three rows while the tables have two entries.
  // That is why the file at the end has rows 1 and 2 and no third.
  RemoveEntry(program.m, 1);
  // Two boxes come in turn: the question whether to reset, then the notice that the file is not
  // yet complete.
  program.desktop.AnswerNext(toolkit::kMsgOk);
  program.desktop.AnswerNext(toolkit::kMsgOk);
  {
    // Blocks the replacement of the file only within this scope. The block must end before the
    // window is closed below, because the close is what has to succeed in completing the reset.
    const UnrenameableFile held(program.Path(QStringLiteral("Kiroku.dat")).toStdString());
    program.Ui().MnuReSet->trigger();
  }

  QCOMPARE(program.desktop.Messages().size(), 2);
  // The expected text is built with Describe from the same kind of problem and the error the
  // blocked file gives, so the test checks which problem is reported without repeating its
  // wording.
  QCOMPARE(program.desktop.Messages()[1].text,
           QString::fromStdString(Describe(
               {"Kiroku.dat", 0, DataProblem::CommitUnfinished, UnrenameableFile::Error()})));
  QCOMPARE(Scores(program.Ui()), (QStringList{"0", "0", "0", "0", "0"}));
  QVERIFY(program.Window().close());
  QCOMPARE(program.Read(QStringLiteral("Kiroku.dat")),
           QByteArray("0,0,0,0,0\r\n1,0,0,0,0\r\n2,0,0,0,0\r\n"));
}

void CourseSelectionTest::versionBox() {
  TestProgram program(kThreeWords);
  // A false result means the entry was accepted. It brings the count from 3 to 4 after loading, so
  // the 4 in the box shows that the count is taken when the box opens.
  QVERIFY(!AppendEntry(program.m, "bird", "鳥"));
  program.desktop.AnswerNext(toolkit::kMsgOk);

  program.Ui().MnuVer->trigger();

  QCOMPARE(program.desktop.Messages().size(), 1);
  const toolkit::ScriptedDesktop::Message& message = program.desktop.Messages().front();
  QCOMPARE(message.text, QStringLiteral("Ｖｅｒ情報\rVokaroマスター 2.0.0\r\r"
                                        "ProVokaro2 開発チーム\r登録単語数　4"));
  QCOMPARE(message.title, QStringLiteral("ProVokaro2"));
  QCOMPARE(message.buttons, toolkit::MsgButtons::Ok);
}

void CourseSelectionTest::closeBoxSavesRecords() {
  TestProgram program(kThreeWords, kRecords);
  const WindowControls& ui = program.Ui();
  ui.ComS[4]->click();
  // Noted before the grading, since the course goes on to another question afterwards and QNo may
  // then name another entry.
  const int graded = program.Drill().QNo;
  ui.ComA->click();
  ui.ComB[1]->click();

  QVERIFY(program.Window().close());

  // The states of mode 4 as loaded, by entry. The answer is graded wrong, which leaves the entry
  // red, 1, whether it was blue or had no grade yet. QNo counts from 1 and the array from 0. If
  // entry 2 was asked, the states become 3, 1, 0 and its row reads "2,3,3,0,1".
  char mode4[] = {'3', '0', '0'};
  mode4[graded - 1] = '1';
  // The total goes from 12 to 13 because a wrong answer counts as a question too. The sum starts
  // with a QByteArray so that each + appends; between a literal and a char it would move a pointer
  // instead.
  const QByteArray expected = QByteArray("0,13,0,0,0\r\n1,3,3,0,") + mode4[0] + "\r\n2,3,3,0," +
                              mode4[1] + "\r\n3,0,3,0," + mode4[2] + "\r\n";
  QCOMPARE(program.Read(QStringLiteral("Kiroku.dat")), expected);
  QVERIFY(program.desktop.Messages().isEmpty());
}

void CourseSelectionTest::endSavesOnceAndEnds() {
  TestProgram program(std::vector<TestEntry>{{"apple", "りんご"}});
  // Changes the total and one state directly in the tables, with no course run. They appear in the
  // file as the 41 in row 0 and the 2 in entry 1's field for mode 2.
  program.m.Kiroku(1, 0) = 41;
  program.m.Kiroku(2, 1) = StateYellow;
  // Created after the program has set up its files and just before the action, so it counts only
  // what the ending itself writes.
  FileWrites writes(QFileInfo(program.Path("Kiroku.dat")).path().toStdString());

  program.Ui().MnuEnd->trigger();

  QCOMPARE(program.desktop.Ends(), 1);
  QCOMPARE(program.Read(QStringLiteral("Kiroku.dat")), QByteArray("0,41,0,0,0\r\n1,0,2,0,0\r\n"));
  // Reading the file could not tell one save from two, as the second would write the same bytes;
  // only the count shows it.
  QCOMPARE(writes.Count("Kiroku.dat"), 1);
  // The dictionary was not edited, so ending must leave its file alone.
  QCOMPARE(writes.Count("English.dat"), 0);
  QVERIFY(program.desktop.Messages().isEmpty());
}

// The three ways the records get saved. They share one message for a failed save but differ in
// what happens next.
void CourseSelectionTest::saveFailureIsReported_data() {
  QTest::addColumn<QString>("action");
  QTest::addRow("close box") << "close";
  QTest::addRow("終了") << "end";
  QTest::addRow("記録リセット") << "reset";
}

void CourseSelectionTest::saveFailureIsReported() {
  QFETCH(QString, action);
  TestProgram program(kThreeWords, kRecords);
  // The file can still be read, so the check at the end can compare its contents, but it can no
  // longer be written.
  QFile::setPermissions(program.Path(QStringLiteral("Kiroku.dat")), QFile::ReadOwner);
  FomVokaro2& window = program.Window();
  const WindowControls& ui = program.Ui();

  // The confirmation of the reset and the report of the failure.
  program.desktop.AnswerNext(toolkit::kMsgOk);
  // Queued for all three actions, though only the reset asks first. For the other two, the first
  // answer already serves the report.
  program.desktop.AnswerNext(toolkit::kMsgOk);
  if (action == "close") {
    // A failed save does not keep the window open: the user is told, and the close goes through.
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
  } else if (action == "end") {
    ui.MnuEnd->trigger();
    QCOMPARE(program.desktop.Ends(), 1);
  } else {
    ui.MnuReSet->trigger();
    // The reset is taken back when it cannot be written, so the tables and the labels still agree
    // with the file. In pendingResetShowsTheZeroedScores, by contrast, the reset is only waiting
    // to be completed, and the zeroes stay.
    QCOMPARE(program.Total(), 12);
    QCOMPARE(Scores(ui), (QStringList{"12", "66", "100", "0", "33"}));
  }

  const QList<toolkit::ScriptedDesktop::Message>& messages = program.desktop.Messages();
  QVERIFY(!messages.isEmpty());
  // The last message is the one to check, because a reset has its confirmation before it. Only the
  // start is compared, as the text goes on after the line break.
  QVERIFY2(
      messages.last().text.startsWith(QStringLiteral("「Kiroku.dat」に書き込めませんでした。\r")),
      qPrintable(messages.last().text));
  QCOMPARE(messages.last().buttons, toolkit::MsgButtons::Ok);
  // Whatever the action, the failed save leaves the old records whole, not cut short or half
  // written.
  QCOMPARE(program.Read(QStringLiteral("Kiroku.dat")), kRecords);
}

// Provides main, which creates the application and runs the tests. The generated file is included
// below because a class with Q_OBJECT defined in a source file needs its meta-object code in the
// same translation unit.
QTEST_MAIN(CourseSelectionTest)
#include "CourseSelectionTest.moc"
