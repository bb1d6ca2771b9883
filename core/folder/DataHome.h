#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace core {

// The system's rules for where a learner's program data go.

// The environment variables the data folder depends on, in UTF-8, nullptr where unset. Each
// system reads its own: XDG_DATA_HOME and HOME, or on Windows APPDATA.
struct Environment {
  const char* xdgDataHome = nullptr;
  const char* home = nullptr;
  const char* appData = nullptr;
};

// The folder that holds the data folders of the learner's programs, or nullopt when the
// environment does not tell.
std::optional<std::filesystem::path> DataHome(const Environment& environment);

// The environment variable that a message names when DataHome cannot tell where the data go.
std::string DataHomeVariable();

}  // namespace core
