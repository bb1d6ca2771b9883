#pragma once

#include <QIcon>

class QApplication;

namespace toolkit {

// What every run and every window test sets up first: the program's name, style and icon.
void SetUpApplication(QApplication& app);

// The icon every window of the program carries.
QIcon ProgramIcon();

// Ends the whole program at once: no window receives a close request after this.
void EndProgram();

}  // namespace toolkit
