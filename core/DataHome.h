#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/DataFolder.h"

// The system's rules for where a learner's program data go.

// The folder that holds the data folders of the learner's programs, or nullopt when the
// environment does not tell.
std::optional<std::filesystem::path> DataHome(const Environment& environment);

// The environment variable that a message names when DataHome cannot tell where the data go.
std::string DataHomeVariable();
