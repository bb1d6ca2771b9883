#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <vector>

namespace core {

// A table addressed column first, Table(c, i), as the word and record tables are throughout the
// program. Each column is stored on its own so that a whole column can be walked cheaply.
template <typename Cell, int Columns>
class Table {
 public:
  Table() = default;
  explicit Table(int rows) {
    for (auto& column : columns_) column.assign(static_cast<std::size_t>(rows), Cell{});
  }

  Cell& operator()(int c, int i) {
    assert(c >= 0 && c < Columns && i >= 0 && i < Rows());
    return columns_[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)];
  }
  const Cell& operator()(int c, int i) const {
    assert(c >= 0 && c < Columns && i >= 0 && i < Rows());
    return columns_[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)];
  }

  int Rows() const { return static_cast<int>(columns_[0].size()); }

  // Copies every cell of row `from` into row `to`.
  void CopyRow(int from, int to) {
    for (auto& column : columns_)
      column[static_cast<std::size_t>(to)] = column[static_cast<std::size_t>(from)];
  }

 private:
  std::array<std::vector<Cell>, Columns> columns_;
};

}  // namespace core
