#pragma once

#include "core/history/Study.h"

// What a run keeps of the saves of the data folder it has open, beside the tables.
struct SaveState {
  // Whether this run has taken the backup that its first save needs. A reset and a
  // reinitialisation clear it, to take one of their own.
  bool backedUp = false;
  // What was studied since History.tsv last took it in, which the next save adds to it.
  Studied studied{};
};
