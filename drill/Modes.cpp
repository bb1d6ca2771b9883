/*
 * Derives course and direction from the mode number alone, so that question and answer come from
 * opposite columns of one row.
 */
#include "drill/Modes.h"

#include <cassert>

namespace drill {

using namespace core;

namespace {

constexpr int kEnglish = 0;
constexpr int kMeaning = 1;

}  // namespace

bool IsTypedMode(std::int16_t mode) {
  assert(mode >= kFirstMode && mode <= kLastMode);
  return mode <= 2;
}

bool AsksEnglish(std::int16_t mode) {
  assert(mode >= kFirstMode && mode <= kLastMode);
  // Parity decides, so without the range check mode 0 would pass for an even mode.
  return mode % 2 == 1;
}

std::string_view DirectionTitle(std::int16_t mode) {
  return AsksEnglish(mode) ? "英　→　和" : "和　→　英";
}

const std::string& QuestionOf(const ModVokaro2& m, std::int16_t mode, std::int16_t row) {
  return m.Words(AsksEnglish(mode) ? kEnglish : kMeaning, row);
}

const std::string& AnswerOf(const ModVokaro2& m, std::int16_t mode, std::int16_t row) {
  // The reverse of QuestionOf's choice: mode 2 asks column 1 and expects column 0.
  return m.Words(AsksEnglish(mode) ? kMeaning : kEnglish, row);
}

}  // namespace drill
