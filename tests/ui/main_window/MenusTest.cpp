// Each menu of the real window opened from its menu bar as the learner opens it, with the system's
// own speech engine behind オプション rather than a script: whatever a menu asks as it opens, the
// window's thread goes on.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "core/tables/ModVokaro2.h"
#include "drill/Generator.h"
#include "tests/support/ProgramDir.h"
#include "tests/support/TestFiles.h"
#include "tests/ui/main_window/WindowControls.h"
#include "ui/main_window/FomVokaro2.h"
#include "ui/toolkit/Program.h"

using namespace core;
using namespace drill;

namespace {

// Clicks the item that opens `menu`, on the menu bar or in the menu above it, and waits for the
// menu to show.
void Open(FomVokaro2& window, QMenu* menu, QWidget* from) {
  const QRect item = from == window.menuBar()
                         ? window.menuBar()->actionGeometry(menu->menuAction())
                         : static_cast<QMenu*>(from)->actionGeometry(menu->menuAction());
  QTest::mouseClick(from, Qt::LeftButton, {}, item.center());
  QTRY_VERIFY2(menu->isVisible(), qPrintable(menu->title() + " does not open"));
}

}  // namespace

class MenusTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { toolkit::SetUpApplication(*qApp); }

  void everyMenuOpens_data() {
    QTest::addColumn<bool>("pronounce");
    QTest::addRow("英単語を発音する chosen") << true;
    QTest::addRow("not chosen") << false;
  }
  void everyMenuOpens() {
    QFETCH(bool, pronounce);
    ProgramDir dir;
    dir.WriteSjis("Kidou.dat", SettingsText(100, "\"\"", 1, 1));
    dir.WriteSjis("English.dat", DictionaryText({{"apple", "りんご"}, {"grape", "ぶどう"}}));
    if (pronounce) dir.Write("ProVokaro2.ini", "[speech]\npronounce=true\n");
    ModVokaro2 m;
    Start start = dir.StartUp(m);
    FomVokaro2 window(m, dir.Path(), dir.Path(),
                      Generator(20240601u, [] { return std::uint64_t{0}; }));
    window.HoldStart(std::move(start));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const WindowControls ui = FindControls(window);

    Open(window, ui.MnuF, window.menuBar());
    Open(window, ui.MnuBook, ui.MnuF);
    QTest::keyClick(ui.MnuBook, Qt::Key_Escape);
    QTest::keyClick(ui.MnuF, Qt::Key_Escape);
    QTRY_VERIFY(!ui.MnuF->isVisible());

    Open(window, ui.MnuOp, window.menuBar());
    // 英単語を発音する waits for the engine (once a run), disabled with the reason as its tip;
    // then it can be chosen, or stays disabled saying why: under Wine, whose speech API never
    // answers, that the engine does not answer.
    const QString waiting = QStringLiteral("英単語の発音を準備しています。");
    QTRY_VERIFY_WITH_TIMEOUT(ui.MnuSpeak->toolTip() != waiting, 10000);
    // An item without a tip of its own shows its text as its tip.
    QCOMPARE(ui.MnuSpeak->isEnabled(), ui.MnuSpeak->toolTip() == ui.MnuSpeak->text());
    QCOMPARE(ui.MnuSpeak->isChecked(), pronounce && ui.MnuSpeak->isEnabled());
    QTest::keyClick(ui.MnuOp, Qt::Key_Escape);
    QTRY_VERIFY(!ui.MnuOp->isVisible());
  }
};

QTEST_MAIN(MenusTest)
#include "MenusTest.moc"
