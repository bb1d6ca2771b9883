#pragma once

#include <optional>
#include <string>

#include "drill/Drill.h"
#include "drill/Spellings.h"
#include "ui/main_window/Choices.h"

namespace toolkit {
class Announcer;
}

// What a course panel works with besides its own controls: the run's drill, the folder of the
// feedback sounds, the learner's choices, which the window keeps and may change while a course
// runs, the other spellings of the delivered words, which the window is given once they are
// read, and what the window has a screen reader say unasked.
struct CourseContext {
  drill::Drill& drill;
  // Ending in "/", in UTF-8 as the core names files on every system.
  const std::string& soundDir;
  const Choices& choices;
  const drill::Spellings& spellings;
  toolkit::Announcer& announcer;
};

// Speaks the English word a course has just put on show, when the learner has chosen so.
void SpeakShown(const CourseContext& context, const std::optional<std::string>& word);
