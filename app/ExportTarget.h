#pragma once

#include <optional>
#include <string>

#include "core/folder/DataFolder.h"

// Why the dictionary may not be written out at `path` (in the file system's encoding), or nullopt
// where it may: a Japanese message, lines broken with LF.
//
// An export replaces whatever file it is given, so it must never be given one of the program's
// own: a data file or the journal of the data folder `folder.data`, whether it exists yet or not,
// anything in or of its backup folder or its books' folder, the sounds (`folder.sounds`), or what
// the program was delivered with: the executable `executable`, the libraries and plugins beside it
// in `programDir`, and an installed program's delivered files (`folder.delivered`). A path is
// taken as the save takes it, through its symbolic links, and compared by the file it is, so that
// a relative, a roundabout or a linked path, or a hard link, is known too; a name is compared as
// the file system compares names, on Windows in either case. A device or a pipe cannot be
// replaced at all, and the file that the command's own messages go to must keep them.
std::optional<std::string> RefusedExportTarget(const std::string& path,
                                               const core::DataFolder& folder,
                                               const std::string& programDir,
                                               const std::string& executable);
