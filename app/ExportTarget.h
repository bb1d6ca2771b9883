#pragma once

#include <optional>
#include <string>

// Why the dictionary may not be written out at `path` (in the file system's encoding), or nullopt
// where it may: a Japanese message, lines broken with LF.
//
// An export replaces whatever file it is given, so it must never be given one of the program's
// own: a data file or the journal of the data folder `dataFolder`, whether it exists yet or not,
// the executable `executable`, or anything in or of the backup folder or the books' folder. A path
// is taken as the save takes it, through its symbolic links, and compared by the file it is, so
// that a relative, a roundabout or a linked path, or a hard link, is known too. A device or a pipe
// cannot be replaced at all, and the file that the command's own messages go to must keep them.
std::optional<std::string> RefusedExportTarget(const std::string& path,
                                               const std::string& dataFolder,
                                               const std::string& executable);
