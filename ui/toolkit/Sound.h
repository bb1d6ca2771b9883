#pragma once

#include <QString>

namespace toolkit {

void Beep();

// Starts loading the WAV data in the file at `path` in the background and returns at once, so that
// the first PlaySoundAsync of it starts without waiting for the file. Nothing of the sound
// machinery is set up before the first sound is prepared or played.
void PrepareSound(const QString& path);

// Starts playing the WAV data in the file at `path` (whatever its name) and returns at once. A
// sound still playing is cut by the next; a missing file plays nothing and leaves no trace, and an
// unplayable one plays nothing either.
void PlaySoundAsync(const QString& path);

}  // namespace toolkit
