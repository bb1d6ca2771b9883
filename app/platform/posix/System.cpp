#include "app/System.h"

#include <cstdlib>
#include <iostream>

std::vector<std::string> Arguments(int argc, char* argv[]) { return {argv + 1, argv + argc}; }

Environment TheEnvironment() { return {std::getenv("XDG_DATA_HOME"), std::getenv("HOME")}; }

Console OpenConsole() { return {std::cout, std::cerr}; }
