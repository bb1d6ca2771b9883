#include "ui/main_window/Choices.h"

#include <QFile>
#include <QSettings>
#include <utility>

#include "core/format/FileNames.h"

namespace {

const QString kPronounce = QStringLiteral("speech/pronounce");
const QString kReviewFirst = QStringLiteral("drill/review_first");

// AppDir holds the folder in the file system's own encoding.
QString FilePath(const std::string& dataFolder) {
  return QFile::decodeName(QByteArray::fromStdString(dataFolder)) +
         QLatin1String(kChoicesFile.data(), kChoicesFile.size());
}

}  // namespace

Choices ReadChoices(const std::string& dataFolder) {
  const QSettings file(FilePath(dataFolder), QSettings::IniFormat);
  Choices choices;
  if (file.status() != QSettings::NoError) return choices;
  choices.pronounce = file.value(kPronounce).toString() == QLatin1String("true");
  choices.reviewFirst = file.value(kReviewFirst).toString() == QLatin1String("true");
  return choices;
}

bool WriteChoices(const std::string& dataFolder, const Choices& choices) {
  {
    QSettings file(FilePath(dataFolder), QSettings::IniFormat);
    if (file.status() != QSettings::NoError) file.clear();
    // A choice's line appears once it is first made, so that the file holds what was chosen.
    for (const auto& [key, value] :
         {std::pair(kPronounce, choices.pronounce), std::pair(kReviewFirst, choices.reviewFirst)}) {
      if (value || file.contains(key)) file.setValue(key, value);
    }
  }
  // QSettings keeps a broken file's status through the write, so only reading it back tells.
  return ReadChoices(dataFolder) == choices;
}
