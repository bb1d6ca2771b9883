#include "ui/toolkit/Speech.h"

namespace toolkit {

// Windows' own speech API, with the voices the learner has installed; its default English voice is
// the one the learner chose in Windows' settings.
SpeechEngine SystemSpeechEngine() { return {QStringLiteral("sapi"), {}}; }

}  // namespace toolkit
