#include <QApplication>
#include <QFile>
#include <future>
#include <string>

#include "core/DataError.h"
#include "core/ModVokaro2.h"
#include "core/Startup.h"
#include "ui/main_window/FomVokaro2.h"
#include "ui/toolkit/MessageBox.h"
#include "ui/toolkit/Program.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  toolkit::SetUpApplication(app);

  ModVokaro2 m;
  // The data live beside the executable, wherever it was started from. They are read on a thread
  // of their own while the window is built, which takes as long and touches none of them.
  const std::string programDir =
      QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  std::future<Start> starting =
      std::async(std::launch::async, [&m, &programDir] { return StartUp(m, programDir); });
  FomVokaro2 window(m);
  const Start start = starting.get();
  switch (start.outcome) {
    case StartOutcome::EndSilently:
      return 0;
    case StartOutcome::Fail:
      toolkit::MsgBox(QString::fromStdString(Describe(*start.error)));
      return 1;
    case StartOutcome::Run:
      break;
  }

  window.show();
  return app.exec();
}
