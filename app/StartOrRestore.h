#pragma once

#include <string>

#include "core/ModVokaro2.h"
#include "core/Startup.h"

// Starts up on the data folder. When the start fails on a data file that a backup can mend, the
// failure's message asks whether to restore the newest backup that loads; OK restores it and
// starts on it, キャンセル ends the start as it failed, with nothing written.
Start StartOrRestore(ModVokaro2& m, const std::string& dataFolder);
