#include <QApplication>
#include <QFile>
#include <cstdlib>
#include <future>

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
  // The data are read on a thread of their own while the window is built, which takes as long and
  // touches none of them. A broken file may then be mended from a backup, which asks the learner.
  std::future<Start> starting =
      std::async(std::launch::async, [&m, &folder] { return StartUp(m, folder.data); });
  FomVokaro2 window(m);
  const Start start = OfferRestore(m, starting.get());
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
