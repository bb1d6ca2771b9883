#pragma once

#include <cstdint>
#include <string_view>

#include "core/tables/ModVokaro2.h"
#include "drill/Spellings.h"

namespace drill {

using namespace core;

// How the typed course weighs an answer: exactly, or accepting the other ways of writing it
// (drill/Variants.h) once the learner has chosen オプション → 表記のゆれを認める.
enum class Judging { Exact, Variants };

struct TypedJudgement {
  enum class Kind {
    Wrong,
    Right,
    // Right, but written otherwise than the dictionary holds it.
    RightWrittenOtherwise,
  };
  Kind kind = Kind::Wrong;
  // A wrong English word that is the word of another entry, with another meaning: that entry.
  std::int16_t otherEntry = 0;
};

// The text the learner typed, as the data files would give it back (ToStorable), for entry `row`
// in typed mode `mode`. Exactly, only the expected answer itself is right. With variants, in
// mode 1 its meaning written otherwise, one of the alternatives it lists between ／, or another
// spelling of a delivered meaning, unless that is another entry's meaning; in mode 2 the word
// written otherwise, or another entry's word whose meaning is also this one's.
TypedJudgement JudgeTyped(const ModVokaro2& m, std::int16_t mode, std::int16_t row,
                          std::string_view typed, Judging judging, const Spellings& spellings);

}  // namespace drill
