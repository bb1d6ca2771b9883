#pragma once

#include <optional>
#include <string>

#include "core/folder/DataHome.h"
#include "core/format/DataError.h"

namespace core {

// Where one run reads and writes its data files and finds what it was delivered with. Every folder
// ends in "/".
struct DataFolder {
  std::string data;
  // What the program only reads: the delivered files, the other spellings of the delivered words
  // among them (drill/Spellings.h).
  std::string delivered;
  std::string sounds;
  // Set when the data folder could not be made ready; the program must not start then.
  std::optional<DataError> error;
};

// Decides where the program keeps its data from what lies beside the executable in `programDir`.
//
// A program folder holding Kidou.dat, or one without <prefix>/share/provokaro2 beside it, is a
// portable copy: its data, sounds and spellings are its own and stay beside the executable, and
// without Kidou.dat its start fails on that file. Otherwise the program was installed as
// <prefix>/bin, with the delivered files in <prefix>/share/provokaro2: the sounds and the
// spellings are read from there, and the data files live in the learner's
// $XDG_DATA_HOME/ProVokaro2 (by default ~/.local/share/ProVokaro2), on Windows in
// %APPDATA%\ProVokaro2. That folder is created when missing, and each delivered data file it
// lacks is copied into it; a file already there is never replaced. Nothing is written unless
// every delivered file needed could be read.
DataFolder PrepareDataFolder(const std::string& programDir, const Environment& environment);

}  // namespace core
