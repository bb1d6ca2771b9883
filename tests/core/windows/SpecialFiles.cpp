/*
 * Gives an empty list, so a loop over it runs no case.
 */
#include "tests/core/SpecialFiles.h"

std::vector<SpecialFile> SpecialFiles() { return {}; }
