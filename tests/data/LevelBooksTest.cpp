// The level books, as a data folder gains them from what the program carries.
#include "data/LevelBooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/books/Books.h"
#include "core/files/FileIo.h"
#include "core/folder/DataFiles.h"
#include "core/folder/Startup.h"
#include "core/format/DataFormat.h"
#include "core/format/FileNames.h"
#include "core/text/Utf8Path.h"
#include "core/wordlist/WordListFile.h"
#include "tests/support/Files.h"
#include "tests/support/ProgramDir.h"

using namespace core;

namespace {

// The junior and the senior block of words.tsv, read as plainly as possible: the first two
// fields of each line, taken apart by the fourth.
std::vector<WordRow> SourceBlock(std::string_view level) {
  const FileBytes file = ReadWholeFile(WORD_LIST_PATH);
  EXPECT_TRUE(file.bytes) << WORD_LIST_PATH;
  std::vector<WordRow> block;
  std::string_view text = file.bytes ? std::string_view(*file.bytes) : std::string_view();
  while (!text.empty()) {
    std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(text.size(), line.size() + 1));
    std::vector<std::string_view> fields;
    for (std::size_t tab = 0; tab != std::string_view::npos; line.remove_prefix(tab + 1)) {
      tab = line.find('\t');
      fields.push_back(line.substr(0, tab));
      if (tab == std::string_view::npos) break;
    }
    if (fields.at(3) == level) block.push_back({std::string(fields[0]), std::string(fields[1])});
  }
  return block;
}

// The entries of the data folder's dictionary, or of its factory copy.
std::vector<WordRow> Entries(const std::string& folder, std::string_view file) {
  ModVokaro2 m;
  m.CreateTables(kMax16);
  m.AppDir = folder;
  EXPECT_EQ(LoadWords(m, file), std::nullopt) << folder << file;
  std::vector<WordRow> entries;
  for (int i = 1; i <= m.WordCount; ++i) entries.push_back({m.Words(0, i), m.Words(1, i)});
  return entries;
}

class LevelBooks : public testing::Test {
 protected:
  // A data folder as the delivered files start it.
  void SetUp() override {
    for (const std::string_view name : {kSettingsFile, kDictionaryFile, kFactoryFile}) {
      dir_.Write(name, ReadBytes(std::string(DELIVERED_BUILD_DIR "/") + std::string(name)));
    }
  }

  ProgramDir dir_;
};

TEST_F(LevelBooks, ANewDataFolderGainsEachBlockAsABookOfItsOwn) {
  const std::map<std::string, std::string> mainBook = Tree(dir_.Path());
  AddLevelBooks(dir_.Path());

  const std::vector<BookListing> books = ListBooks(dir_.Path());
  ASSERT_EQ(books.size(), 2u);
  const std::pair<std::string, std::vector<WordRow>> expected[] = {
      {"中学英語", SourceBlock("junior")}, {"高校英語", SourceBlock("senior")}};
  for (std::size_t i = 0; i < books.size(); ++i) {
    const auto& [name, block] = expected[i];
    EXPECT_EQ(books[i].name, name);
    const std::string folder = BookFolder(dir_.Path(), name);
    EXPECT_EQ(Entries(folder, kDictionaryFile), block) << name;
    EXPECT_EQ(Entries(folder, kFactoryFile), block) << name;
    // A book of its own, with its own records, that starts as any book does.
    ModVokaro2 m;
    EXPECT_EQ(StartUp(m, folder).outcome, StartOutcome::Run) << name;
    EXPECT_EQ(m.WordCount, static_cast<int>(block.size())) << name;
  }
  // The main book keeps the whole list, and nothing else of it is touched.
  std::map<std::string, std::string> after = Tree(dir_.Path());
  std::erase_if(after, [](const auto& entry) { return entry.first.starts_with("books"); });
  EXPECT_EQ(after, mainBook);
}

TEST_F(LevelBooks, ABookOfTheSameNameIsTheLearnersAndStaysAsItIs) {
  ListContent list;
  list.rows.push_back({1, "apple", "りんご"});
  ASSERT_EQ(MakeBook(dir_.Path(), "中学英語", list), std::nullopt);
  // The book's path is UTF-8, which Windows reads only through Utf8Path.
  const std::filesystem::path learners = Utf8Path(BookFolder(dir_.Path(), "中学英語"));
  const std::map<std::string, std::string> before = Tree(learners);

  AddLevelBooks(dir_.Path());
  EXPECT_EQ(Tree(learners), before);
  EXPECT_EQ(Entries(BookFolder(dir_.Path(), "高校英語"), kDictionaryFile), SourceBlock("senior"));
}

}  // namespace
