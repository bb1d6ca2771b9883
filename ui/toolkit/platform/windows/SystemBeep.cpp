#include "ui/toolkit/Sound.h"

namespace toolkit {

// MessageBeep, behind Qt's beep, plays the sound Windows' settings give the default beep.
bool SystemBeepIsHeard() { return true; }

}  // namespace toolkit
