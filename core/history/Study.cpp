/*
 * Tallies an answer in its own mode's slot; gradings other than Promoted leave both numbers as
 * they were.
 */
#include "core/history/Study.h"

#include <cassert>

namespace core {

void Count(Studied& studied, const Answer& answer) {
  assert(answer.mode >= 1 && answer.mode <= 4);
  Study& study = studied[static_cast<std::size_t>(answer.mode)];
  if (answer.kind == Answer::Kind::Counted) ++study.asked;
  if (answer.kind == Answer::Kind::Promoted) ++study.right;
}

}  // namespace core
