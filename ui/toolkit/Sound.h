#pragma once

#include <QString>

namespace toolkit {

// The beep of the self-graded verdicts and of input refused: the system's own where it is heard,
// otherwise the program's (BeepWave), played as the program's sounds are.
void Beep();

// Whether the system's beep reaches the learner: Windows plays it through the sound system, while
// X11's bell reaches no sound system on most desktops and Wayland has none.
bool SystemBeepIsHeard();

// Reads the WAV data in the file at `path` and opens a stream for it to the sound server, so that
// the first PlaySoundAsync of it starts at once. Nothing of the sound machinery is set up before
// the first sound is prepared or played.
void PrepareSound(const QString& path);

// Starts playing the WAV data in the file at `path` (whatever its name) and returns at once. A
// sound still playing is cut by the next. A file is read at its first use and played as it was
// then for the rest of the run. A missing file plays nothing and leaves no trace, and neither does
// one that holds no uncompressed WAV data (see ReadWave).
void PlaySoundAsync(const QString& path);

}  // namespace toolkit
