#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/tables/ModVokaro2.h"

namespace drill {

using namespace core;

// What each of the four modes asks and expects. Modes 1 and 2 are the typed course, 3 and 4 the
// self-graded one; the odd modes ask the English word for its meaning, the even ones the other way
// round.

inline constexpr std::int16_t kFirstMode = 1;
inline constexpr std::int16_t kLastMode = 4;

// Modes 1 and 2.
bool IsTypedMode(std::int16_t mode);
// Modes 1 and 3: the question is the English word, the answer its meaning.
bool AsksEnglish(std::int16_t mode);
// "英　→　和" for modes 1 and 3, "和　→　英" for modes 2 and 4.
std::string_view DirectionTitle(std::int16_t mode);
// The question and the expected answer of entry `row` in `mode`.
const std::string& QuestionOf(const ModVokaro2& m, std::int16_t mode, std::int16_t row);
const std::string& AnswerOf(const ModVokaro2& m, std::int16_t mode, std::int16_t row);

}  // namespace drill
