#include "tests/core/FileSizeLimit.h"

// Windows limits no file's size but the disk's: the tests that need a limit are skipped, and the
// constructor and destructor are never run.
bool FileSizeLimit::Possible() { return false; }

FileSizeLimit::FileSizeLimit() = default;

FileSizeLimit::~FileSizeLimit() = default;
