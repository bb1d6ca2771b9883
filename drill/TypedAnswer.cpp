/*
 * Judges a typed answer in stages, from strictest to loosest. An exact match with the expected
 * answer settles it, and under exact judging anything else is wrong. Otherwise both sides are
 * folded and compared, by meaning or by English word depending on the mode, and the other entries
 * are searched for a clash or a shared meaning.
 */
#include "drill/TypedAnswer.h"

#include <string>

#include "drill/Modes.h"
#include "drill/Variants.h"

namespace drill {

using namespace core;

namespace {

constexpr int kEnglish = 0;
constexpr int kMeaning = 1;

using Kind = TypedJudgement::Kind;

TypedJudgement JudgeMeaning(const ModVokaro2& m, std::int16_t row, std::string_view typed,
                            const Spellings& spellings) {
  const std::string& meaning = m.Words(kMeaning, row);
  const std::string folded = FoldMeaning(typed);
  // Tested before the other entries are searched, so this entry's own meaning counts even when
  // another entry has it too.
  if (WritesMeaning(meaning, folded)) return {Kind::RightWrittenOtherwise};
  for (const std::string& spelling : spellings.Of(m.Words(kEnglish, row), meaning)) {
    if (FoldMeaning(spelling) != folded) continue;
    // The dictionary's spelling of this word may be how the learner registered another one, and
    // then it answers that one.
    for (std::int16_t other = 1; other <= m.WordCount; ++other) {
      if (other != row && WritesMeaning(m.Words(kMeaning, other), folded)) return {};
    }
    return {Kind::RightWrittenOtherwise};
  }
  return {};
}

TypedJudgement JudgeWord(const ModVokaro2& m, std::int16_t row, std::string_view typed) {
  const std::string folded = FoldWord(typed);
  if (FoldWord(m.Words(kEnglish, row)) == folded) return {Kind::RightWrittenOtherwise};
  TypedJudgement judgement;
  for (std::int16_t other = 1; other <= m.WordCount; ++other) {
    if (other == row || FoldWord(m.Words(kEnglish, other)) != folded) continue;
    // For example, の後で／後で and 後で share 後で, so either entry's word is right.
    if (ShareAMeaning(m.Words(kMeaning, other), m.Words(kMeaning, row))) {
      return {Kind::RightWrittenOtherwise};
    }
    // Keeps the first such entry but searches on, since a later one with the same word may share a
    // meaning.
    if (judgement.otherEntry == 0) judgement.otherEntry = other;
  }
  return judgement;
}

}  // namespace

TypedJudgement JudgeTyped(const ModVokaro2& m, std::int16_t mode, std::int16_t row,
                          std::string_view typed, Judging judging, const Spellings& spellings) {
  // Must come first: the helpers report even identical text as RightWrittenOtherwise.
  if (typed == AnswerOf(m, mode, row)) return {Kind::Right};
  if (judging == Judging::Exact) return {};
  return AsksEnglish(mode) ? JudgeMeaning(m, row, typed, spellings) : JudgeWord(m, row, typed);
}

}  // namespace drill
