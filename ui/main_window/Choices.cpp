#include "ui/main_window/Choices.h"

#include <QSettings>
#include <cerrno>

#include "core/files/FileIo.h"
#include "core/format/FileNames.h"

using namespace core;

namespace {

const QString kPronounce = QStringLiteral("speech/pronounce");
const QString kVariants = QStringLiteral("answers/variants");
const QString kReviewFirst = QStringLiteral("drill/review_first");

std::string FilePath(const std::string& dataFolder) {
  return dataFolder + std::string(kChoicesFile);
}

// QSettings opens its file as it is, and waits for ever on a named pipe without a writer: the
// file is looked at first, never blocking, as the data files are. Nothing there is no problem.
bool IsReadable(const std::string& path, QString& problem) {
  const FileBytes file = ReadWholeFile(path);
  if (file.bytes || (file.failure == ReadFailure::System && file.error == ENOENT)) return true;
  problem = QStringLiteral(
                "「%1」は通常のファイルではないか、読み込めません。\r"
                "「英単語を発音する」、「表記のゆれを認める」と「忘れかけた単語から出す」は"
                "チェックなしで始めます。")
                .arg(QLatin1String(kChoicesFile.data(), kChoicesFile.size()));
  return false;
}

const QString& Key(Choice choice) {
  switch (choice) {
    case Choice::Pronounce:
      return kPronounce;
    case Choice::Variants:
      return kVariants;
    case Choice::ReviewFirst:
      break;
  }
  return kReviewFirst;
}

bool Value(const Choices& choices, Choice choice) {
  switch (choice) {
    case Choice::Pronounce:
      return choices.pronounce;
    case Choice::Variants:
      return choices.variants;
    case Choice::ReviewFirst:
      break;
  }
  return choices.reviewFirst;
}

}  // namespace

Choices ReadChoices(const std::string& dataFolder) {
  Choices choices;
  const std::string path = FilePath(dataFolder);
  if (!IsReadable(path, choices.problem)) return choices;
  // Paths pass between the core and Qt in UTF-8 on every system.
  const QSettings file(QString::fromStdString(path), QSettings::IniFormat);
  if (file.status() != QSettings::NoError) return choices;
  choices.pronounce = file.value(kPronounce).toString() == QLatin1String("true");
  choices.variants = file.value(kVariants).toString() == QLatin1String("true");
  choices.reviewFirst = file.value(kReviewFirst).toString() == QLatin1String("true");
  return choices;
}

bool WriteChoice(const std::string& dataFolder, const Choices& choices, Choice changed) {
  const std::string path = FilePath(dataFolder);
  QString problem;
  if (!IsReadable(path, problem)) return false;
  {
    QSettings file(QString::fromStdString(path), QSettings::IniFormat);
    if (file.status() != QSettings::NoError) file.clear();
    file.setValue(Key(changed), Value(choices, changed));
  }
  // QSettings keeps a broken file's status through the write, so only reading it back tells.
  return Value(ReadChoices(dataFolder), changed) == Value(choices, changed);
}
