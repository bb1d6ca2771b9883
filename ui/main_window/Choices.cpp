#include "ui/main_window/Choices.h"

#include <QFile>
#include <QSettings>

#include "core/format/FileNames.h"

namespace {

const QString kPronounce = QStringLiteral("speech/pronounce");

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
  const QString pronounce = file.value(kPronounce).toString();
  if (pronounce == QLatin1String("true")) choices.pronounce = true;
  return choices;
}

bool WriteChoices(const std::string& dataFolder, const Choices& choices) {
  {
    QSettings file(FilePath(dataFolder), QSettings::IniFormat);
    if (file.status() != QSettings::NoError) file.clear();
    file.setValue(kPronounce, choices.pronounce);
  }
  // QSettings keeps a broken file's status through the write, so only reading it back tells.
  return ReadChoices(dataFolder).pronounce == choices.pronounce;
}
