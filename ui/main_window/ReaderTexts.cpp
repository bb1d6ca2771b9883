#include "ui/main_window/ReaderTexts.h"

#include <array>
#include <cassert>

namespace {

// By state: StateNew (all three lit), StateRed, StateYellow, StateBlue, and none lit.
constexpr std::array<const char*, 5> kLampWords = {"新しい単語", "赤", "黄", "青", "なし"};

}  // namespace

QString LampName(std::int16_t state) {
  assert(state >= 0 && static_cast<std::size_t>(state) < kLampWords.size());
  return QStringLiteral("ランプ　") +
         QString::fromUtf8(kLampWords[static_cast<std::size_t>(state)]);
}

QString QuestionDescription(const std::string& question, std::int16_t lamp) {
  return QStringLiteral("問題　%1　%2").arg(QString::fromStdString(question), LampName(lamp));
}
