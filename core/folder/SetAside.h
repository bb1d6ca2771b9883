#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <variant>

namespace core {

// What a start finds in the data folder and must not use, a journal or an answer log that does
// not describe the files, goes into a folder of its own in backup/, so that nothing of it is lost
// and no later start takes it up again.

// Makes a new folder for what is set aside: backup/20261220-213005<suffix>, named by the local
// time `now` as the backups are so that it sorts among them, a name taken moving on by a second.
// `suffix` keeps the backups' own listing and pruning from taking it for one. Where backup/ is a
// link or a file, the folder is made in the data folder itself, which the set-aside must not leave.
// Gives its path, ending in "/", or the system's error number.
[[nodiscard]] std::variant<std::string, int> MakeSetAsideFolder(
    const std::string& dataFolder, std::string_view suffix,
    std::chrono::system_clock::time_point now);

}  // namespace core
