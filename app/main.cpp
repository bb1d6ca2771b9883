#include <iostream>

#include <QApplication>
#include <QFile>

#include "app/CommandLine.h"
#include "core/DataError.h"
#include "core/ModVokaro2.h"
#include "core/Startup.h"
#include "ui/main_window/FomVokaro2.h"
#include "ui/toolkit/MessageBox.h"
#include "ui/toolkit/Program.h"

int main(int argc, char* argv[]) {
  // Options name a task without a window, which must run where there is no display.
  if (argc > 1) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    QCoreApplication app(argc, argv);
    return RunCommandLine(arguments,
                          QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(),
                          std::cout, std::cerr);
  }
  QApplication app(argc, argv);
  toolkit::SetUpApplication(app);

  ModVokaro2 m;
  // The data live beside the executable, wherever it was started from.
  const Start start =
      StartUp(m, QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
  switch (start.outcome) {
    case StartOutcome::EndSilently:
      return 0;
    case StartOutcome::Fail:
      toolkit::MsgBox(QString::fromStdString(Describe(*start.error)));
      return 1;
    case StartOutcome::Run:
      break;
  }

  FomVokaro2 window(m);
  window.show();
  return app.exec();
}
