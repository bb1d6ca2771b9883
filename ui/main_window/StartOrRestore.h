#pragma once

#include "core/folder/Startup.h"
#include "core/tables/ModVokaro2.h"

// When a start failed on a data file that a backup can mend, the failure's message asks whether
// to restore the newest backup that loads: OK restores it and starts on it, キャンセル ends the
// start, with nothing written. Any other start is given back as it is.
core::Start OfferRestore(core::ModVokaro2& m, core::Start start);
