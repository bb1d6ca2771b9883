#pragma once

namespace core {

// The core's messages name a failure by the C library's error number, as POSIX systems give it
// (see core/format/DataError.cpp); Windows' own functions give their codes through GetLastError.

// The error number that stands for a Windows error code; EIO for those without one.
int ErrorNumberOf(unsigned long windowsError);

// The error number of the last Windows function of this thread that failed.
int LastErrorNumber();

}  // namespace core
