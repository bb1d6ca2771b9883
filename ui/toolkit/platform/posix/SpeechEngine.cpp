#include "ui/toolkit/Speech.h"

namespace toolkit {

// Flite, offline and with no service to run; its clearest American voice, since its default English
// voice is a Scottish one.
SpeechEngine SystemSpeechEngine() { return {QStringLiteral("flite"), QStringLiteral("slt")}; }

}  // namespace toolkit
