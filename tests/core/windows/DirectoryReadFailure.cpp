#include "tests/core/DirectoryReadFailure.h"

// Windows lists folders in its own libraries, where no test can stand in for the call.
bool DirectoryReadFailure::Possible() { return false; }

DirectoryReadFailure::DirectoryReadFailure() = default;

DirectoryReadFailure::~DirectoryReadFailure() = default;
