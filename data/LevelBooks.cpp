#include "data/LevelBooks.h"

#include "core/books/Books.h"
#include "core/wordlist/WordListFile.h"

using namespace core;

std::array<LevelBook, 2> LevelBooks() {
  return {{{"中学英語", JuniorWords()}, {"高校英語", SeniorWords()}}};
}

void AddLevelBooks(const std::string& dataFolder) {
  for (const LevelBook& book : LevelBooks()) {
    if (BookExists(dataFolder, book.name)) continue;
    ListContent list;
    list.rows.reserve(book.words.size());
    int line = 0;
    for (const DeliveredWord& entry : book.words) {
      list.rows.push_back({++line, std::string(entry.word), std::string(entry.meaning)});
    }
    // A book refused now is tried again at the next start; MakeBook leaves nothing of it.
    static_cast<void>(MakeBook(dataFolder, book.name, list));
  }
}
