// A list dragged from another X client onto the dictionary editor and dropped there, on an X
// server of the test's own.

#include <QApplication>
#include <QFile>
#include <QTest>

#include "tests/ui/main_window/TestProgram.h"
#include "tests/ui/support/x11/PrivateDisplay.h"
#include "tests/ui/support/x11/XdndDrop.h"
#include "ui/toolkit/Program.h"

using namespace core;
using namespace drill;

class RealDropTest : public QObject {
  Q_OBJECT

 public:
  explicit RealDropTest(const PrivateDisplay& display) : display_(display) {}

 private slots:
  void initTestCase() {
    toolkit::SetUpApplication(*qApp);
    if (!display_.Failure().isEmpty()) QSKIP(qPrintable(display_.Failure()));
  }

  // はい (a new book), OK (register), OK (open it now): the editor closes as the book opens, and
  // the program lives on.
  void listDroppedIntoANewBookOpensIt() {
    TestProgram program({{"apple", "りんご"}, {"dog", "犬"}});
    QFile list(program.Path(QStringLiteral("teacher.csv")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("cat,猫\negg,卵\nfig,無花果\n");
    list.close();
    program.Ui().MnuDoc->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(program.Window().DictionaryEditor()));
    program.desktop.AnswerNext(toolkit::kMsgYes);
    program.desktop.AnswerNext(toolkit::kMsgOk);
    program.desktop.AnswerNext(toolkit::kMsgOk);

    QVERIFY(XdndDropFiles(program.Window().DictionaryEditor(), {list.fileName()}));
    QTRY_COMPARE(program.Window().DictionaryEditor(), nullptr);
    QCOMPARE(program.desktop.Messages().size(), 3);
    QCOMPARE(program.Window().windowTitle(), QStringLiteral("Vokaroマスター — teacher"));
    QCOMPARE(program.m.WordCount, 3);
    // The event loop goes on past the editor's end.
    QTest::qWait(200);
    QVERIFY(program.Window().isVisible());
  }

 private:
  const PrivateDisplay& display_;
};

int main(int argc, char** argv) {
  PrivateDisplay display;
  QApplication app(argc, argv);
  RealDropTest test(display);
  return QTest::qExec(&test, argc, argv);
}

#include "RealDropTest.moc"
