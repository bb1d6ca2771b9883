#include "tests/core/FolderSyncFailure.h"

// Windows cannot sync a folder: each rename is written through instead (core/files/FileIo.h).
bool FolderSyncFailure::Possible() { return false; }

FolderSyncFailure::FolderSyncFailure(int) {}

FolderSyncFailure::~FolderSyncFailure() = default;
