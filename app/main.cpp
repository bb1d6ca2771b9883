#include <QApplication>
#include <future>
#include <utility>

#include "app/CommandLine.h"
#include "app/System.h"
#include "core/books/Books.h"
#include "core/folder/DataFolder.h"
#include "core/format/DataError.h"
#include "core/tables/ModVokaro2.h"
#include "data/LevelBooks.h"
#include "drill/Spellings.h"
#include "ui/main_window/FomVokaro2.h"
#include "ui/main_window/StartOrRestore.h"
#include "ui/toolkit/MessageBox.h"
#include "ui/toolkit/Program.h"

using namespace core;
using namespace drill;

namespace {

// What lies beside the executable, wherever it was started from, tells where the data are. The
// core takes paths in UTF-8 on every system.
std::string ProgramDir() { return QCoreApplication::applicationDirPath().toStdString(); }

std::string Executable() { return QCoreApplication::applicationFilePath().toStdString(); }

// What the start reads before the window shows.
struct Read {
  ModVokaro2 m;
  Start start;
  Spellings spellings;
};

}  // namespace

int main(int argc, char* argv[]) {
  // Options name a task without a window, which must run where there is no display.
  if (argc > 1) {
    const std::vector<std::string> arguments = Arguments(argc, argv);
    QCoreApplication app(argc, argv);
    const Console console = OpenConsole();
    return RunCommandLine(arguments, ProgramDir(), Executable(), TheEnvironment(), console.out,
                          console.err);
  }
  QApplication app(argc, argv);
  toolkit::SetUpApplication(app);

  const DataFolder folder = PrepareDataFolder(ProgramDir(), TheEnvironment());
  if (folder.error) {
    toolkit::MsgBox(nullptr, QString::fromStdString(Describe(*folder.error)));
    return 1;
  }

  // The data are read on a thread of their own, into tables of its own, while the window is built,
  // which takes as long; the window's tables take them over once they are read, so that nothing
  // the window does while it is built can meet the reading half done. A broken file may then be
  // mended from a backup, which asks the learner.
  std::future<Read> reading = std::async(std::launch::async, [&folder] {
    Read read;
    read.start = StartUp(read.m, folder.data);
    // What a crash left of a book being made, as the start removes what it left of a save.
    if (read.start.outcome == StartOutcome::Run) RemoveUnfinishedBooks(folder.data);
    read.spellings = ReadSpellings(folder.delivered + std::string(kSpellingsFile));
    return read;
  });
  ModVokaro2 m;
  FomVokaro2 window(m, folder.data, folder.sounds);
  Read read = reading.get();
  m = std::move(read.m);
  window.TakeSpellings(std::move(read.spellings));
  Start start = OfferRestore(m, std::move(read.start));
  switch (start.outcome) {
    case StartOutcome::EndSilently:
      return 0;
    case StartOutcome::Fail:
      toolkit::MsgBox(nullptr, QString::fromStdString(Describe(*start.error)));
      return 1;
    case StartOutcome::Run:
      break;
  }
  // Only once the main book has started: a folder that does not start is left as it is.
  AddLevelBooks(folder.data);

  // The data folder stays locked for as long as the window keeps its book open.
  window.HoldStart(std::move(start));
  window.show();
  return app.exec();
}
