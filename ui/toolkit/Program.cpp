#include "ui/toolkit/Program.h"

#include <QApplication>
#include <QStyleFactory>

#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Font.h"
#include "ui/toolkit/ScriptedDesktop.h"

namespace toolkit {

void SetUpApplication(QApplication& app) {
  app.setApplicationName(QStringLiteral("ProVokaro2"));
  // One style on every desktop, so that button faces take the colours the windows give them.
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // The message boxes and menus in the windows' face, at the system's own size.
  app.setFont(PGothic(app.font().pointSizeF()));
  app.setWindowIcon(ProgramIcon());
  // Names the installed desktop entry, through which a desktop (Wayland's above all) finds the
  // name and icon to show for the program's windows.
  app.setDesktopFileName(QStringLiteral(PROVOKARO_APP_ID));
}

QIcon ProgramIcon() { return SvgIcon(QStringLiteral(":/art/icon.svg")); }

void EndProgram() {
  if (ScriptedDesktop* script = ScriptedDesktop::Current()) {
    ++script->ends_;
    return;
  }
  QCoreApplication::exit(0);
}

}  // namespace toolkit
