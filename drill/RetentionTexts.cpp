/*
 * Turns the recall model's counts and predictions into the Japanese lines of RetentionTexts.
 * DescribeRetention writes a line for each mode from RetentionOver and DueOn, then the model's
 * line from Predicted, whose figures date from the last Fit.
 */
#include "drill/RetentionTexts.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <unordered_set>

#include "drill/Modes.h"

namespace drill {

using namespace core;

namespace {

constexpr std::string_view kCourseNames[] = {"英→和入力", "和→英入力", "英→和口答", "和→英口答"};

// Rounds to the nearest whole percent: 2 recalled of 3 asked gives "67%（3 問）". With nothing asked
// a dash stands in, which also avoids dividing by zero.
std::string Share(const RecallModel::Retention& r) {
  if (r.asked == 0) return "—";
  const double percent = 100.0 * static_cast<double>(r.recalled) / static_cast<double>(r.asked);
  return std::to_string(static_cast<int>(std::lround(percent))) + "%（" + std::to_string(r.asked) +
         " 問）";
}

std::string Fixed(double value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

}  // namespace

RetentionTexts DescribeRetention(const RecallModel& model, const ModVokaro2& m,
                                 std::chrono::sys_days today) {
  // The model keeps cards for words since removed from the dictionary; this set keeps them out of
  // the due counts.
  std::unordered_set<std::string> words;
  for (int i = 1; i <= m.WordCount; ++i) words.insert(m.Words(0, i));
  const auto inDictionary = [&](const std::string& word) { return words.count(word) > 0; };

  RetentionTexts texts;
  for (int mode = kFirstMode; mode <= kLastMode; ++mode) {
    texts.courses[static_cast<std::size_t>(mode - 1)] =
        std::string(kCourseNames[mode - 1]) + "　最近 7 日 " +
        Share(model.RetentionOver(mode, today, 7)) + "　30 日 " +
        Share(model.RetentionOver(mode, today, 30)) + "　今日の復習 " +
        std::to_string(model.DueOn(mode, today, inDictionary)) + " 語";
  }
  const RecallModel::Predictions& p = model.Predicted();
  // Before the first Fit the count is 0, so this return also guards the division below.
  if (p.count < kMinimumPredicted) {
    texts.model = "前の日に答えた単語にもう一度答えた回数が " + std::to_string(kMinimumPredicted) +
                  " 回になると、忘れ具合の予測がどれだけ当たるかを表示します（いま " +
                  std::to_string(p.count) + " 回）。";
    return texts;
  }
  const double share = 100.0 * static_cast<double>(p.recalled) / static_cast<double>(p.count);
  // The calibration error is a fraction, so 0.043 is shown as 4.3 points.
  texts.model =
      "忘れ具合の予測の外れ具合（小さいほどよく当たる）：" + Fixed(p.logLoss, 3) +
      "。いつも平均の " + Fixed(share, 0) + "% と予測した場合は " + Fixed(p.constantLogLoss, 3) +
      "。\n予測した確率と、実際に覚えていた割合の差：平均 " + Fixed(100 * p.calibrationError, 1) +
      " ポイント（" + std::to_string(p.count) + " 回の解答から）。";
  return texts;
}

}  // namespace drill
