/*
 * Speaks only a word that is present while choices.pronounce is on, read at each call.
 */
#include "ui/main_window/CourseContext.h"

#include <QString>

#include "ui/toolkit/Speech.h"

using namespace core;
using namespace drill;

void SpeakShown(const CourseContext& context, const std::optional<std::string>& word) {
  if (word && context.choices.pronounce) toolkit::SpeakEnglish(QString::fromStdString(*word));
}
