#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

// The first of many numbered texts with each spelling, found at one look-up each: what a long
// list is weighed with, row by row, against the dictionary and its own earlier rows. An open table
// of numbers, at least twice as many places as texts, with no allocation for each text, so that
// 30,000 rows cost a few milliseconds; the texts stay where they are, read through `textOf`.
template <typename TextOf>
class SpellingIndex {
 public:
  SpellingIndex(std::size_t count, TextOf textOf)
      : places_(std::bit_ceil(2 * count + 2)), textOf_(std::move(textOf)) {}

  // The number first added with this spelling, or none.
  [[nodiscard]] std::optional<int> Find(std::string_view text) const {
    const Place& place = places_[PlaceOf(text, Hash(text))];
    if (place.number < 0) return std::nullopt;
    return place.number;
  }

  // Adds the number unless its text's spelling is there already; gives the number first added.
  int Add(int number) {
    const std::string_view text = textOf_(number);
    const std::uint32_t hash = Hash(text);
    Place& place = places_[PlaceOf(text, hash)];
    if (place.number < 0) place = {hash, number};
    return place.number;
  }

 private:
  // Eight bytes, half of the hash kept, so that a list's table stays twice as much in the
  // processor's cache: a look-up is mostly the wait for its place.
  struct Place {
    std::uint32_t hash = 0;
    std::int32_t number = -1;  // none yet
  };

  static std::uint32_t Hash(std::string_view text) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
  }

  // Where the spelling is, or the empty place where it would go.
  std::size_t PlaceOf(std::string_view text, std::uint32_t hash) const {
    const std::size_t mask = places_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const Place& place = places_[at];
      if (place.number < 0 || (place.hash == hash && textOf_(place.number) == text)) return at;
    }
  }

  std::vector<Place> places_;
  TextOf textOf_;
};

}  // namespace core
