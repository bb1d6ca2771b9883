/*
 * Answers that the system's beep goes unheard, without asking the system.
 */
#include "ui/toolkit/Sound.h"

namespace toolkit {

bool SystemBeepIsHeard() { return false; }

}  // namespace toolkit
