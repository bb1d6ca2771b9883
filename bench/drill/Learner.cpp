/*
 * Builds a simulated memory from key and value lines, then gives a word's chance of recall and
 * updates that word after an answer. Parse chooses one of two models, and RecallAt and Answered
 * branch on that choice. They share one record per word, as of its last answer, so RecallAt has to
 * be asked before Answered reports the same answer.
 */
#include "bench/drill/Learner.h"

#include <cmath>
#include <map>
#include <sstream>
#include <variant>

using namespace drill;

std::variant<Learner, std::string> Learner::Parse(const std::string& text, int words) {
  // A repeated key keeps its last value, and keys the chosen model does not read are ignored.
  std::map<std::string, std::string> values;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return "a line without a tab: " + line;
    values[line.substr(0, tab)] = line.substr(tab + 1);
  }
  // Gives nothing for a missing key, for trailing characters as in "2.5 days", and for zero,
  // negatives or NaN, which !(value > 0) catches too.
  const auto number = [&](const std::string& key) -> std::optional<double> {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    try {
      std::size_t used = 0;
      const double value = std::stod(found->second, &used);
      if (used != found->second.size() || !(value > 0)) return std::nullopt;
      return value;
    } catch (const std::exception&) {
      return std::nullopt;
    }
  };
  Learner learner;
  // Rows count from 1, so the extra slot lets a row be the index itself.
  learner.words_.resize(static_cast<std::size_t>(words) + 1);
  const std::string model = values.count("model") ? values["model"] : "";
  if (model == "fsrs6") {
    learner.kind_ = Kind::Fsrs6;
    std::istringstream list(values["w"]);
    std::size_t i = 0;
    for (std::string weight; std::getline(list, weight, ',');) {
      if (i == kFsrsWeightCount) return std::string("w holds more than 21 weights");
      try {
        learner.w_[i++] = std::stod(weight);
      } catch (const std::exception&) {
        return "w holds something that is not a number: " + weight;
      }
    }
    if (i != kFsrsWeightCount) return std::string("w needs 21 comma-separated weights");
    return learner;
  }
  if (model == "exponential") {
    learner.kind_ = Kind::Exponential;
    const auto initial = number("initial_stability");
    const auto factor = number("right_factor");
    const auto wrong = number("wrong_stability");
    if (!initial || !factor || !wrong) {
      return std::string(
          "an exponential learner needs initial_stability, right_factor and wrong_stability, each "
          "a number above 0");
    }
    learner.initialStability_ = *initial;
    learner.rightFactor_ = *factor;
    learner.wrongStability_ = *wrong;
    return learner;
  }
  return std::string("model must be fsrs6 or exponential");
}

double Learner::RecallAt(int row, double seconds) const {
  const Word& word = words_[static_cast<std::size_t>(row)];
  if (!word.met) return 0;
  if (kind_ == Kind::Fsrs6) {
    return Recall(w_, DayOf(seconds) - DayOf(word.seconds), word.memory.stability);
  }
  // With a stability of 2 days, a word last answered one day ago gives exp(-0.5), about 0.61.
  return std::exp(-(seconds - word.seconds) / 86400 / word.stability);
}

void Learner::Answered(int row, double seconds, bool right) {
  Word& word = words_[static_cast<std::size_t>(row)];
  if (kind_ == Kind::Fsrs6) {
    // The interval runs from the previous answer, so met and seconds may be overwritten only after
    // this.
    word.memory = word.met
                      ? NextMemory(w_, word.memory, DayOf(seconds) - DayOf(word.seconds), right)
                      : FirstMemory(w_, right);
  } else if (!word.met) {
    word.stability = initialStability_;
  } else {
    // At 2 days and a factor of 2.5, a right answer gives 5 days; a wrong one forgets the 2
    // altogether.
    word.stability = right ? word.stability * rightFactor_ : wrongStability_;
  }
  word.met = true;
  word.seconds = seconds;
}
