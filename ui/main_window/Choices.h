#pragma once

#include <string>

// The learner's choices that the data files keep no place for. They are kept apart from them, in
// a small file of this program's own in the data folder (see core/FORMAT.md), so that the data
// files stay exactly as they are.
struct Choices {
  bool pronounce = false;    // オプション → 英単語を発音する
  bool reviewFirst = false;  // オプション → 忘れかけた単語から出す

  bool operator==(const Choices&) const = default;
};

// The choices in `dataFolder`, as AppDir holds it. A missing or broken file, or a value that is
// neither true nor false, gives the default, unchecked.
Choices ReadChoices(const std::string& dataFolder);

// Writes the choices, replacing a broken file. False when the file does not hold them afterwards.
bool WriteChoices(const std::string& dataFolder, const Choices& choices);
