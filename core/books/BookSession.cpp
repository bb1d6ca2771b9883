#include "core/books/BookSession.h"

#include <utility>

#include "core/books/Books.h"
#include "core/folder/AnswerLog.h"
#include "core/folder/DataFiles.h"
#include "core/history/HistoryFile.h"

namespace core {

BookSession::BookSession(ModVokaro2& m, std::string dataFolder)
    : m_(m), dataFolder_(std::move(dataFolder)) {}

void BookSession::Hold(Start start, AnswerLog::Sync sync) {
  sync_ = std::move(sync);
  // The log of the book before has been begun anew by its last save, or keeps what it lacks.
  saves_.log = nullptr;
  log_.reset();
  start_ = std::move(start);
  saves_ = std::move(start_.saves);
  log_ = std::make_unique<AnswerLog>(m_.AppDir, saves_.files, sync_);
  saves_.log = log_.get();
  firstUnsaved_.reset();
}

SaveOutcome BookSession::Saved(SaveOutcome saved) {
  if (!saved.Refused()) firstUnsaved_.reset();
  return saved;
}

SaveOutcome BookSession::SaveRecords() { return Saved(core::SaveRecords(m_, saves_)); }

SaveOutcome BookSession::SaveDictionaryAndRecords() {
  return Saved(core::SaveDictionaryAndRecords(m_, saves_));
}

SaveOutcome BookSession::ResetRecords() { return Saved(core::ResetRecords(m_, saves_)); }

SaveOutcome BookSession::ReinitialiseDictionary() {
  return Saved(core::ReinitialiseDictionary(m_, saves_));
}

SaveOutcome BookSession::Import(ImportPlan plan) {
  return Saved(CarryOutImport(m_, saves_, std::move(plan)));
}

void BookSession::Answered(const Answer& answer) {
  const auto now = m_.Now();
  const std::string time = LogTime(now);
  Count(saves_.studied[LocalDay(now)], answer);
  if (std::optional<Review> review = ReviewOf(answer, time, m_.Words(0, answer.row))) {
    saves_.reviewed.push_back(std::move(*review));
  }
  const auto kind = [&] {
    switch (answer.kind) {
      case Answer::Kind::Counted:
        return LoggedChange::Kind::Counted;
      case Answer::Kind::Promoted:
        return LoggedChange::Kind::Promoted;
      case Answer::Kind::Kept:
        return LoggedChange::Kind::Kept;
      case Answer::Kind::SetRed:
        break;
    }
    return answer.right ? LoggedChange::Kind::Hinted : LoggedChange::Kind::SetRed;
  }();
  Log({time,
       kind,
       answer.mode,
       answer.row,
       m_.Words(0, answer.row),
       answer.before,
       answer.after,
       {}});
}

void BookSession::MeaningChanged(std::int16_t row) {
  // A line a key, each holding the whole meaning: one longer than anybody types waits for the
  // next save, as every change did before the log.
  if (m_.Words(1, row).size() > kMostLoggedMeaning) return;
  Log({LogTime(m_.Now()), LoggedChange::Kind::Meaning, 0, row, m_.Words(0, row), 0, 0,
       m_.Words(1, row)});
}

void BookSession::Log(const LoggedChange& change) {
  if (!log_) return;
  if (!firstUnsaved_) firstUnsaved_ = m_.Now();
  log_->Append(change);
}

bool BookSession::CheckpointDue() const {
  if (!firstUnsaved_) return false;
  return LoggedChanges() >= kCheckpointChanges || m_.Now() - *firstUnsaved_ >= kCheckpointAfter;
}

BookSession::Opening BookSession::Open(const std::string& name, const Question& ask) {
  ModVokaro2 next;
  next.Now = m_.Now;
  Start start = StartUp(next, name.empty() ? dataFolder_ : BookFolder(dataFolder_, name));
  Opening opening;
  if (start.outcome == StartOutcome::EndSilently) {
    opening.outcome = Opening::Outcome::Disabled;
    return opening;
  }
  start = OfferRestore(next, std::move(start), ask);
  switch (start.outcome) {
    case StartOutcome::Fail:
      opening.outcome = Opening::Outcome::Failed;
      opening.error = std::move(start.error);
      return opening;
    case StartOutcome::EndSilently:
      opening.outcome = Opening::Outcome::Declined;
      return opening;
    case StartOutcome::Run:
      break;
  }
  m_ = std::move(next);
  // The open book's lock goes with its start, its answer log with it; what the other book's saves
  // kept is the other book's, and its answers have gone into its history.
  Hold(std::move(start), sync_);
  name_ = name;
  opening.historySetAside = SetAsideBrokenHistory(m_.AppDir, m_.Now());
  return opening;
}

}  // namespace core
