#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/DataFolder.h"

// What the program takes from the system it was started on, and where its reports go: text in
// UTF-8 on every system, as the core holds it.

// The arguments that follow the program's name.
std::vector<std::string> Arguments(int argc, char* argv[]);

// The variables of the environment that the data folder depends on, valid while the program runs.
Environment TheEnvironment();

// The standard output and error, which take UTF-8 text. Started from a console, a program with
// windows gets neither from Windows: it then writes to that console.
struct Console {
  std::ostream& out;
  std::ostream& err;
};
Console OpenConsole();
