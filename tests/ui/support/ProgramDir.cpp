/*
 * Keeps a temporary folder of data files for one test. The free functions build file contents as
 * UTF-8 strings, Write encodes them into code page 932 on disk, and Read decodes them again for
 * comparison. A test writes its files first and then calls StartUp on the same folder. A failed
 * check here leaves only the helper it stands in, so the calling test goes on to its next
 * statement.
 */
#include "tests/ui/support/ProgramDir.h"

#include <fstream>
#include <iterator>

#include <QFile>
#include <QtTest>

#include "core/Cp932.h"
#include "core/Startup.h"

ProgramDir::ProgramDir() { QVERIFY(dir_.isValid()); }

std::string ProgramDir::Path(std::string_view name) const {
  return QFile::encodeName(dir_.path()).toStdString() + "/" + std::string(name);
}

void ProgramDir::Write(std::string_view name, std::string_view utf8) const {
  // The encoding comes before the file is opened: text that has no form in code page 932 fails the
  // test and leaves an existing file as it was.
  const Cp932Result encoded = EncodeCp932(utf8);
  QVERIFY(encoded.text);
  // Binary mode keeps CR LF as written on every platform, and the temporary stream closes the file
  // at the end of the statement.
  std::ofstream(Path(name), std::ios::binary) << *encoded.text;
}

std::string ProgramDir::Read(std::string_view name) const {
  std::ifstream file(Path(name), std::ios::binary);
  if (!file) return "<missing>";
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const Cp932Result decoded = DecodeCp932(bytes);
  return decoded.text ? *decoded.text : "<not code page 932>";
}

void ProgramDir::MakeReadOnly(std::string_view name) const {
  QVERIFY(QFile::setPermissions(QString::fromStdString(Path(name)), QFile::ReadOwner));
}

void ProgramDir::MakeWritable(std::string_view name) const {
  QVERIFY(QFile::setPermissions(QString::fromStdString(Path(name)),
                                QFile::ReadOwner | QFile::WriteOwner));
}

void ProgramDir::StartUp(ModVokaro2& m) const {
  const Start start = ::StartUp(m, QFile::encodeName(dir_.path()).toStdString());
  QVERIFY(start.outcome == StartOutcome::Run);
}

std::string SettingsText(int maxWords, std::string_view password) {
  // Three records of six slots: the password follows five commas in the third, so it is slot 6 + 6
  // + 5 = 17.
  return "1," + std::to_string(maxWords) + ",2,3,,\r\n,,,,,\r\n,,,,," + std::string(password) +
         "\r\n";
}

std::string DictionaryText(const std::vector<TestEntry>& entries) {
  std::string text(kHeaderRecord);
  for (const TestEntry& entry : entries) {
    text += "\"" + entry.word + "\",\"" + entry.meaning + "\"\r\n";
  }
  return text;
}

std::string RecordsText(int total, const std::vector<TestEntry>& entries) {
  std::string text = "0," + std::to_string(total) + ",0,0,0\r\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Records are numbered from 1: a first entry with states {1, 0, 0, 0} becomes "1,1,0,0,0".
    text += std::to_string(i + 1);
    for (const int state : entries[i].states) text += "," + std::to_string(state);
    text += "\r\n";
  }
  return text;
}

std::vector<TestEntry> NumberedEntries(int count) {
  std::vector<TestEntry> entries;
  for (int i = 1; i <= count; ++i) {
    entries.push_back({"w" + std::to_string(i), "意味" + std::to_string(i), {i % 4, 0, 0, 0}});
  }
  return entries;
}
