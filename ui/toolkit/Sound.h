#pragma once

#include <QString>

namespace toolkit {

void Beep();

// Starts playing the WAV data in the file at `path` (whatever its name) and returns at once. A
// sound still playing is cut by the next; a missing or unplayable file plays nothing.
void PlaySoundAsync(const QString& path);

}  // namespace toolkit
