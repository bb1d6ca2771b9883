#include "tests/core/SpecialFiles.h"

using namespace core;

std::vector<SpecialFile> SpecialFiles() { return {}; }
