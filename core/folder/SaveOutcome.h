#pragma once

#include <optional>
#include <utility>

#include "core/format/DataError.h"

// How a save of data files ended.
struct SaveOutcome {
  enum class State {
    Done,
    // Every file holds what it held before: the tables must not keep the change either.
    Refused,
    // The commit's journal is written but a file could not be replaced yet. The save counts as
    // made and the tables keep the change: the next save, or else the next start, completes it.
    Pending,
  };

  State state = State::Done;
  std::optional<DataError> error;  // what the learner is told, unless the save is done

  static SaveOutcome Refusal(DataError error) { return {State::Refused, std::move(error)}; }
  bool Refused() const { return state == State::Refused; }

  bool operator==(const SaveOutcome&) const = default;
};
