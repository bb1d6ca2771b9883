#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "core/format/DataError.h"

namespace core {

// How a save of data files ended, with what went wrong beside it that did not stop it.
struct [[nodiscard]] SaveOutcome {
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
  // The backup the save went ahead without (core/folder/Backup.h), told before the save's own.
  std::optional<DataError> backupFailure;
  // A history that could not be brought up to date, or had to be set aside: the records were
  // saved all the same. Told after the save's own.
  std::optional<DataError> historyFailure;
  // A new answer log that could not be begun for the files the save wrote: the answers after it
  // are kept in memory only, and the old log is set aside at the next start.
  std::optional<DataError> logFailure;

  static SaveOutcome Refusal(DataError error) { return Ending(State::Refused, std::move(error)); }
  static SaveOutcome Ending(State state, DataError error) {
    SaveOutcome outcome;
    outcome.state = state;
    outcome.error = std::move(error);
    return outcome;
  }
  bool Refused() const { return state == State::Refused; }
  // What the learner is told of the save, in the order it is told: the backup it went without, why
  // it was not done, the history and the answer log it could not bring up to date.
  std::vector<DataError> Told() const {
    std::vector<DataError> told;
    for (const std::optional<DataError>* failure :
         {&backupFailure, &error, &historyFailure, &logFailure}) {
      if (*failure) told.push_back(**failure);
    }
    return told;
  }

  bool operator==(const SaveOutcome&) const = default;
};

}  // namespace core
