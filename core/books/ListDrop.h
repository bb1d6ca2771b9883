#pragma once

#include <string>
#include <string_view>

#include "core/wordlist/WordListFile.h"

namespace core {

// Where a word list dropped on the dictionary editor may go: into a new book named after its file,
// or only into the open book, and why.
struct ListDestination {
  enum class Choice {
    // The learner chooses between a new book `book` and the open book.
    NewBookOffered,
    // Rows that no book can take, or no words to make a book of: the open book, which tells of
    // them, is the only place to try.
    OpenBookOnly,
    // The file's name can be no book's (`refusal` says why): the open book only.
    NameRefused,
    // A book of the name is there already: the open book only.
    BookExists,
  };
  Choice choice = Choice::OpenBookOnly;
  std::string book;     // the book's name: the file's name without its suffix
  std::string refusal;  // for NameRefused, as RefusedBookName gives it
};

// For the list read from the file whose name without its suffix is `stem`, dropped while
// `dataFolder` is the main book's folder.
ListDestination WhereListGoes(const std::string& dataFolder, std::string_view stem,
                              const ListContent& list);

}  // namespace core
