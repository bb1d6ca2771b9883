#include "Startup.h"

#include <algorithm>
#include <cmath>

#include "DataFiles.h"

namespace {

Start Failure(DataError error) { return {StartOutcome::Fail, std::move(error)}; }

DataError SettingsError(DataProblem problem, std::string detail = {}) {
  return {std::string(kSettingsFile), 0, problem, std::move(detail)};
}

}  // namespace

std::string MakeAppDir(std::string programDir) {
  if (programDir.empty() || programDir.back() != '/') programDir += '/';
  return programDir;
}

Start StartUp(ModVokaro2& m, const std::string& programDir) {
  m.AppDir = MakeAppDir(programDir);
  if (auto error = ReadSettings(m)) return Failure(*error);

  const double* maxWords = std::get_if<double>(&m.Kidou[kMaxWordsSlot]);
  if (!maxWords || *maxWords < 0 || *maxWords != std::floor(*maxWords)) {
    return Failure(SettingsError(DataProblem::MaxWordsNotWhole));
  }
  for (const int slot : {kYellowFilterSlot, kBlueFilterSlot}) {
    if (!std::holds_alternative<double>(m.Kidou[slot])) {
      return Failure(SettingsError(DataProblem::FilterNotNumber, std::to_string(slot)));
    }
  }
  // A 16-bit WordCount can count no more entries than this, whatever the settings say.
  m.CreateTables(static_cast<std::int16_t>(std::min<double>(*maxWords, kMax16)));

  if (auto error = LoadWords(m, kDictionaryFile)) return Failure(*error);

  const double* recordsFlag = std::get_if<double>(&m.Kidou[kRecordsFlagSlot]);
  if (recordsFlag && *recordsFlag == 0) {
    m.Kidou[kRecordsFlagSlot] = 1.0;
    if (auto error = SaveStartup(m)) return Failure(*error);
  } else if (recordsFlag && *recordsFlag == 1) {
    if (auto error = ReadRecords(m)) return Failure(*error);
  } else {
    return {StartOutcome::EndSilently, std::nullopt};
  }
  return {};
}
