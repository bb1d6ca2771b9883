#include <QApplication>
#include <QFile>
#include <cstdlib>

#include "app/StartOrRestore.h"
#include "core/DataError.h"
#include "core/DataFolder.h"
#include "core/ModVokaro2.h"
#include "ui/main_window/FomVokaro2.h"
#include "ui/toolkit/MessageBox.h"
#include "ui/toolkit/Program.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  toolkit::SetUpApplication(app);

  // What lies beside the executable, wherever it was started from, tells where the data are.
  const DataFolder folder =
      PrepareDataFolder(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(),
                        {std::getenv("XDG_DATA_HOME"), std::getenv("HOME")});
  if (folder.error) {
    toolkit::MsgBox(QString::fromStdString(Describe(*folder.error)));
    return 1;
  }

  ModVokaro2 m;
  m.SoundDir = folder.sounds;
  const Start start = StartOrRestore(m, folder.data);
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
