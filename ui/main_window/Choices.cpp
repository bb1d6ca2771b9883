#include "ui/main_window/Choices.h"

#include <QFile>
#include <QSettings>

#include "core/format/FileNames.h"

namespace {

const QString kPronounce = QStringLiteral("speech/pronounce");
const QString kVariants = QStringLiteral("answers/variants");

// AppDir holds the folder in the file system's own encoding.
QString FilePath(const std::string& dataFolder) {
  return QFile::decodeName(QByteArray::fromStdString(dataFolder)) +
         QLatin1String(kChoicesFile.data(), kChoicesFile.size());
}

const QString& Key(Choice choice) { return choice == Choice::Pronounce ? kPronounce : kVariants; }

bool Value(const Choices& choices, Choice choice) {
  return choice == Choice::Pronounce ? choices.pronounce : choices.variants;
}

}  // namespace

Choices ReadChoices(const std::string& dataFolder) {
  const QSettings file(FilePath(dataFolder), QSettings::IniFormat);
  Choices choices;
  if (file.status() != QSettings::NoError) return choices;
  choices.pronounce = file.value(kPronounce).toString() == QLatin1String("true");
  choices.variants = file.value(kVariants).toString() == QLatin1String("true");
  return choices;
}

bool WriteChoice(const std::string& dataFolder, const Choices& choices, Choice changed) {
  {
    QSettings file(FilePath(dataFolder), QSettings::IniFormat);
    if (file.status() != QSettings::NoError) file.clear();
    file.setValue(Key(changed), Value(choices, changed));
  }
  // QSettings keeps a broken file's status through the write, so only reading it back tells.
  return Value(ReadChoices(dataFolder), changed) == Value(choices, changed);
}
