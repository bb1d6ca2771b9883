#include "core/books/BookSession.h"

#include <utility>

#include "core/books/Books.h"
#include "core/folder/DataFiles.h"
#include "core/history/HistoryFile.h"

BookSession::BookSession(ModVokaro2& m, std::string dataFolder)
    : m_(m), dataFolder_(std::move(dataFolder)) {}

SaveOutcome BookSession::SaveRecords() { return ::SaveRecords(m_, saves_); }

SaveOutcome BookSession::SaveDictionaryAndRecords() {
  return ::SaveDictionaryAndRecords(m_, saves_);
}

SaveOutcome BookSession::ResetRecords() { return ::ResetRecords(m_, saves_); }

SaveOutcome BookSession::ReinitialiseDictionary() { return ::ReinitialiseDictionary(m_, saves_); }

SaveOutcome BookSession::Import(ImportPlan plan) {
  return CarryOutImport(m_, saves_, std::move(plan));
}

void BookSession::Answered(const Answer& answer) { Count(saves_.studied, answer); }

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
  // The open book's lock goes with its start.
  start_ = std::move(start);
  name_ = name;
  // What the other book's saves kept is the other book's: its answers have gone into its history.
  saves_ = SaveState();
  opening.historySetAside = SetAsideBrokenHistory(m_.AppDir, m_.Now());
  return opening;
}
