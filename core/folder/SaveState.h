#pragma once

#include <vector>
#include "core/format/AnswerLogFormat.h"

#include "core/history/Reviews.h"
#include "core/history/Study.h"

namespace core {

class AnswerLog;

// What a run keeps of the saves of the data folder it has open, beside the tables.
struct SaveState {
  // Whether this run has taken the backup that its first save needs. A reset and a
  // reinitialisation clear it, to take one of their own.
  bool backedUp = false;
  // What was studied since History.tsv last took it in, which the next save adds to it.
  StudiedByDay studied;
  // The answers graded since Reviews.tsv last took them in, which the next save adds to it.
  std::vector<Review> reviewed;
  // English.dat and Kiroku.dat as they are on disk, which the answer log continues from; every
  // save that writes them begins a new log for them.
  FilesIdentity files;
  // The log the run appends to, which a save begins anew; without one, as for a task of the
  // command line, a save writes the new log's file itself.
  AnswerLog* log = nullptr;
};

}  // namespace core
