#include "core/Startup.h"

#include <algorithm>

#include "core/Commit.h"
#include "core/DataFiles.h"

namespace {

Start Failure(DataError error) { return {StartOutcome::Fail, std::move(error), {}}; }

}  // namespace

std::string MakeAppDir(std::string programDir) {
  if (programDir.empty() || programDir.back() != '/') programDir += '/';
  return programDir;
}

Start StartUp(ModVokaro2& m, const std::string& programDir) {
  m.AppDir = MakeAppDir(programDir);
  Start start;
  if (!start.lock.Take(m.AppDir)) {
    return Failure({m.AppDir.substr(0, m.AppDir.size() - 1), 0, DataProblem::AlreadyRunning});
  }
  if (auto error = RecoverCommit(m.AppDir)) return Failure(*error);
  RemoveLeftovers(m.AppDir);

  // Reading the settings has made sure that slot 1 is a whole number of 0 or more.
  if (auto error = ReadSettings(m)) return Failure(*error);
  const double maxWords = std::get<double>(m.Kidou[kMaxWordsSlot]);
  // A 16-bit WordCount can count no more entries than this, whatever the settings say.
  m.CreateTables(static_cast<std::int16_t>(std::min<double>(maxWords, kMax16)));

  if (auto error = LoadWords(m, kDictionaryFile)) return Failure(*error);

  const double* recordsFlag = std::get_if<double>(&m.Kidou[kRecordsFlagSlot]);
  if (recordsFlag && *recordsFlag == 0) {
    m.Kidou[kRecordsFlagSlot] = 1.0;
    if (auto error = SaveStartup(m)) return Failure(*error);
  } else if (recordsFlag && *recordsFlag == 1) {
    if (auto error = ReadRecords(m)) return Failure(*error);
  } else {
    return {StartOutcome::EndSilently, std::nullopt, {}};
  }
  return start;
}
