#include "core/books/ListDrop.h"

#include <optional>

#include "core/books/Books.h"

namespace core {

ListDestination WhereListGoes(const std::string& dataFolder, std::string_view stem,
                              const ListContent& list) {
  using Choice = ListDestination::Choice;
  ListDestination where{Choice::OpenBookOnly, std::string(stem), {}};
  // A list with rows that no book can take is refused before any book is offered, and one without
  // words has nothing to make a book of.
  if (!list.refusals.empty() || list.rows.empty()) return where;
  if (std::optional<std::string> refusal = RefusedBookName(stem)) {
    where.choice = Choice::NameRefused;
    where.refusal = std::move(*refusal);
    return where;
  }
  where.choice = BookExists(dataFolder, stem) ? Choice::BookExists : Choice::NewBookOffered;
  return where;
}

}  // namespace core
