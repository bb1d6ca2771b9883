#pragma once

#include <optional>
#include <string>

#include "core/DataError.h"
#include "core/FolderLock.h"
#include "core/ModVokaro2.h"

enum class StartOutcome {
  Run,          // the tables are loaded: show the main window
  EndSilently,  // RecordsFlag is neither 0 nor 1: end without a window and without a message
  Fail,         // a data file failed: show the error, then end without a window
};

struct Start {
  StartOutcome outcome = StartOutcome::Run;
  std::optional<DataError> error;
  // Held for the whole run, so that no second copy of the program starts on the same data.
  FolderLock lock;
};

// Everything the program does before its first window: takes the data folder for this run,
// completes a save that a crash cut short and removes what it left, reads the settings, creates
// the tables at their capacity, reads the dictionary, then reads the records or, on the first
// run, marks the settings as run once. Nothing else is written unless every read has succeeded.
Start StartUp(ModVokaro2& m, const std::string& programDir);

// The program directory as every data path begins: ending in "/".
std::string MakeAppDir(std::string programDir);
