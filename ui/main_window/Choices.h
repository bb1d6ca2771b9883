#pragma once

#include <QString>
#include <string>

// The learner's choices that the data files keep no place for. They are kept apart from them, in
// a small file of this program's own in the data folder (see core/FORMAT.md), so that the data
// files stay exactly as they are.
struct Choices {
  bool pronounce = false;    // オプション → 英単語を発音する
  bool variants = false;     // オプション → 表記のゆれを認める
  bool reviewFirst = false;  // オプション → 忘れかけた単語から出す
  // Why the file could not be read, for the learner to be told once: anything but a regular file
  // in its place (a folder, a device, a named pipe), or a file the system refuses to read. Empty
  // when there is none, or one that could be read, whatever it held.
  QString problem;
};

// The choices in `dataFolder`, as AppDir holds it. A missing, unreadable or broken file, or a value
// that is neither true nor false, gives the default.
Choices ReadChoices(const std::string& dataFolder);

// One choice, each the menu item that changes it.
enum class Choice { Pronounce, Variants, ReviewFirst };

// Writes the one choice that has changed, with the value `choices` give it, replacing a broken
// file but nothing that is no regular file; the file keeps the others as they are. False when the
// file does not hold it afterwards.
bool WriteChoice(const std::string& dataFolder, const Choices& choices, Choice changed);
