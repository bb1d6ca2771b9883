#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/folder/DataFolder.h"

// What the program does without a window, on the data folder that the program folder and the
// environment give (see PrepareDataFolder): brings a word list into the dictionary, writes the
// dictionary out as a list, or tells how. `arguments` follow the program's name; `executable` is
// the program's own file, which no export may replace. Reports go to `out`, failures to `err`;
// gives the exit status, 0 only when everything asked for was done.
int RunCommandLine(const std::vector<std::string>& arguments, const std::string& programDir,
                   const std::string& executable, const core::Environment& environment,
                   std::ostream& out, std::ostream& err);
