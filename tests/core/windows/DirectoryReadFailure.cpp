#include "tests/core/DirectoryReadFailure.h"

// MinGW's C library lists folders inside the executable itself, where no test can stand in for it.
bool DirectoryReadFailure::Possible() { return false; }

DirectoryReadFailure::DirectoryReadFailure() = default;

DirectoryReadFailure::~DirectoryReadFailure() = default;
