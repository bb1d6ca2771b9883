// A simulated learner studies the delivered dictionary for --minutes a day over --days days, an
// answer every --seconds, once with each of four pickers, and the words it then recalls with a
// chance of at least 90 % are counted. The learner's true memory comes from --learner FILE (see
// Learner.h); the program's model learns it from the answers alone. Run by hand on a Release
// build, not by ctest:
//   build-release/bench/drill/learning_sim --learner bench/drill/learners/default.tsv

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/drill/Learner.h"
#include "bench/drill/Pickers.h"
#include "core/folder/DataFiles.h"
#include "core/format/FileNames.h"
#include "core/tables/ModVokaro2.h"
#include "drill/RecallModel.h"

using namespace core;
using namespace drill;

namespace {

struct Options {
  double minutes = 15;
  int days = 30;
  double seconds = 6;
  std::string learner;
  std::uint64_t seed = 1;
  int runs = 10;
};

// Ends the program with status 2, so callers need no path for going on after it; unreadable files
// end here as well as bad options.
[[noreturn]] void Usage(const std::string& problem) {
  std::fprintf(stderr,
               "%s\nusage: learning_sim --learner FILE [--minutes 15] [--days 30] [--seconds 6] "
               "[--runs 10] [--seed 1]\n",
               problem.c_str());
  std::exit(2);
}

// Options come as name and value pairs, hence the step of 2, and a name left without a value is
// refused before argv is read past it. A repeated option keeps its last value.
Options Read(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; i += 2) {
    const std::string name = argv[i];
    if (i + 1 >= argc) Usage(name + " needs a value");
    const std::string value = argv[i + 1];
    try {
      if (name == "--minutes") {
        options.minutes = std::stod(value);
      } else if (name == "--days") {
        options.days = std::stoi(value);
      } else if (name == "--seconds") {
        options.seconds = std::stod(value);
      } else if (name == "--learner") {
        options.learner = value;
      } else if (name == "--runs") {
        options.runs = std::stoi(value);
      } else if (name == "--seed") {
        options.seed = std::stoull(value);
      } else {
        Usage("unknown option " + name);
      }
    } catch (const std::exception&) {
      Usage(name + " needs a number");
    }
  }
  if (options.learner.empty()) Usage("--learner FILE is needed");
  // Written as !(x > 0) so that NaN, which std::stod accepts, is refused too.
  if (!(options.minutes > 0) || options.days < 1 || !(options.seconds > 0) || options.runs < 1) {
    Usage("--minutes, --days, --seconds and --runs must be above 0");
  }
  return options;
}

// The study starts each day at eight in the evening.
constexpr double kStudyHour = 20 * 3600.0;

// Holds one picker's study of one run, and in main the sums over the runs. The losses and bins are
// therefore kept as sums and divided only when printed.
struct Outcome {
  std::string name;
  int kept = 0;
  int answers = 0;
  // The picker's own predictions, each made before its answer, by bins of 5 %.
  int predicted = 0;
  // Right answers among the predicted ones only, not among all answers.
  int recalled = 0;
  double logLoss = 0;
  std::array<double, 20> binPredicted{};
  std::array<double, 20> binRecalled{};
};

// The learner is taken by value, so each study starts from the caller's learner unchanged, while
// the picker keeps what it learns. Seeding the draws from the options gives every picker of a run
// the same sequence of random numbers.
Outcome StudyWith(SimulatedPicker& picker, Learner learner, const ModVokaro2& m, const Options& o) {
  std::mt19937_64 draws(o.seed);
  std::uniform_real_distribution<double> uniform(0, 1);
  // With the defaults, 15 * 60 / 6 = 150 answers a day; a fraction is cut off.
  const int perDay = static_cast<int>(o.minutes * 60 / o.seconds);
  Outcome outcome{picker.Name()};
  for (int day = 0; day < o.days; ++day) {
    picker.BeginDay(day);
    for (int i = 0; i < perDay; ++i) {
      const double at = day * 86400.0 + kStudyHour + i * o.seconds;
      const std::int16_t row = picker.Next(at);
      // A draw is never below 0, so a word not yet met, whose chance is 0, is always answered
      // wrong.
      const bool right = uniform(draws) < learner.RecallAt(row, at);
      if (const std::optional<double> p = picker.Predicted(row, at)) {
        // Keeps the logarithm finite: a prediction of exactly 0 followed by a right answer would
        // otherwise make the whole sum infinite. One answer can now cost at most about 9.21.
        const double q = std::clamp(*p, 1e-4, 1 - 1e-4);
        outcome.logLoss -= std::log(right ? q : 1 - q);
        ++outcome.predicted;
        if (right) ++outcome.recalled;
        // A prediction of 0.87 gives 17.4 and so bin 17, which covers 0.85 up to 0.90.
        const auto bin = std::min<std::size_t>(static_cast<std::size_t>(q * 20), 19);
        outcome.binPredicted[bin] += q;
        outcome.binRecalled[bin] += right ? 1 : 0;
      }
      // Both are told only now, since the chance and the prediction above must rest on earlier
      // answers alone.
      learner.Answered(row, at, right);
      picker.Answered(row, at, right);
      ++outcome.answers;
    }
  }
  // One answer's time after the last answer of the last day; with the defaults 29 * 86400 + 72000
  // + 900 = 2578500 seconds.
  const double end = (o.days - 1) * 86400.0 + kStudyHour + perDay * o.seconds;
  // Judged by the learner's true memory, not by the picker's predictions. Words never met have a
  // chance of 0 and drop out.
  for (int row = 1; row <= m.WordCount; ++row) {
    if (learner.RecallAt(row, end) >= 0.9) ++outcome.kept;
  }
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Read(argc, argv);
  std::ifstream file(options.learner, std::ios::binary);
  if (!file) Usage("cannot read " + options.learner);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

  ModVokaro2 m;
  m.AppDir = PROVOKARO_DELIVERED "/";
  // The comma operator creates the tables between the two reads, and a failure of either read ends
  // the program.
  if (ReadSettings(m) || (m.CreateTables(kMax16), LoadWords(m, kDictionaryFile))) {
    Usage("cannot read the delivered dictionary in " + m.AppDir);
  }
  // Has to follow the load, because the learner gets one record for each of the WordCount words.
  auto learner = Learner::Parse(text, m.WordCount);
  if (const auto* problem = std::get_if<std::string>(&learner)) Usage(*problem);

  const double studied = options.minutes * options.days;
  std::printf("%d words, %g minutes a day for %d days, an answer every %g s, %d runs\n",
              m.WordCount, options.minutes, options.days, options.seconds, options.runs);
  // Each run draws the learner's answers anew; the figures are the runs' means, the predictions
  // pooled.
  std::vector<Outcome> totals;
  for (int run = 0; run < options.runs; ++run) {
    Options once = options;
    // Seed 1 and ten runs use the seeds 1 to 10, so the same options repeat the same draws.
    once.seed = options.seed + static_cast<std::uint64_t>(run);
    // New for each run, so that nothing learned carries over. Declared before the pickers, it is
    // destroyed after them.
    RecallModel model;
    std::vector<std::unique_ptr<SimulatedPicker>> pickers;
    pickers.push_back(PickQuestionPicker(m, once.seed));
    pickers.push_back(LeitnerPicker(m));
    pickers.push_back(Sm2Picker(m));
    // Has to stay last: the code below takes the last picker as the one to be measured against the
    // best of the others.
    pickers.push_back(ReviewFirstPicker(m, model));
    // Grows the list in the first run only; later runs find the size unchanged and keep their
    // sums.
    totals.resize(pickers.size());
    int bestOther = 0;
    for (std::size_t i = 0; i < pickers.size(); ++i) {
      const Outcome outcome = StudyWith(*pickers[i], std::get<Learner>(learner), m, once);
      Outcome& total = totals[i];
      total.name = outcome.name;
      total.kept += outcome.kept;
      total.answers += outcome.answers;
      total.predicted += outcome.predicted;
      total.recalled += outcome.recalled;
      total.logLoss += outcome.logLoss;
      for (std::size_t b = 0; b < total.binPredicted.size(); ++b) {
        total.binPredicted[b] += outcome.binPredicted[b];
        total.binRecalled[b] += outcome.binRecalled[b];
      }
      if (i + 1 < pickers.size()) bestOther = std::max(bestOther, outcome.kept);
    }
  }
  std::printf("%-13s %10s %10s %10s\n", "picker", "answers", "kept", "per minute");
  double bestOther = 0;
  for (const Outcome& total : totals) {
    const double kept = static_cast<double>(total.kept) / options.runs;
    // The integer division leaves no remainder, as every run gives the same number of answers.
    std::printf("%-13s %10d %10.1f %10.2f\n", total.name.c_str(), total.answers / options.runs,
                kept, kept / studied);
    if (&total != &totals.back()) bestOther = std::max(bestOther, kept);
  }
  const Outcome& last = totals.back();
  if (last.predicted > 0) {
    const double n = last.predicted;
    // A constant guess of this share is the yardstick for the log loss: at 0.8 it costs about
    // 0.500 an answer, and a model has to come in below that to know more than the overall rate.
    const double share = last.recalled / n;
    double calibration = 0;
    for (std::size_t b = 0; b < last.binPredicted.size(); ++b) {
      // Each bin weighs by its number of answers: if predictions adding up to 87 met 80 recalls
      // among 1000 answers, the bin adds 0.007.
      calibration += std::abs(last.binPredicted[b] - last.binRecalled[b]) / n;
    }
    std::printf(
        "review-first's model, on the %d answers it predicted before they were given: log loss "
        "%.4f, beside %.4f for the constant share recalled %.3f; calibration error %.4f\n",
        last.predicted, last.logLoss / n,
        -(share * std::log(share) + (1 - share) * std::log(1 - share)), share, calibration);
  }
  const double mean = static_cast<double>(last.kept) / options.runs;
  // Above 1 the last picker kept more words on average than the best of the others; 0 is printed
  // when those kept none.
  std::printf("ratio %.3f\n", bestOther > 0 ? mean / bestOther : 0.0);
  return 0;
}
