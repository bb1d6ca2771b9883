/*
 * Reads the tab-separated spellings into a map and looks them up. Parse and Of both build their
 * key with Key, so a lookup needs the word and the meaning to match byte for byte.
 */
#include "drill/Spellings.h"

#include "core/files/FileIo.h"

namespace drill {

using namespace core;

namespace {

// The tab keeps pairs apart: without it "ab" with "c" and "a" with "bc" would share a key.
std::string Key(std::string_view word, std::string_view meaning) {
  std::string key;
  key.reserve(word.size() + 1 + meaning.size());
  key.append(word).append(1, '\t').append(meaning);
  return key;
}

// The fields of a line, which ends before its LF.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t begin = 0;;) {
    const std::size_t tab = line.find('\t', begin);
    // In the last field tab is npos, and the oversized length makes substr run to the end of the
    // line.
    fields.push_back(line.substr(begin, tab - begin));
    if (tab == std::string_view::npos) return fields;
    begin = tab + 1;
  }
}

}  // namespace

Spellings Spellings::Parse(std::string_view text) {
  Spellings spellings;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without LF needs its own case: npos + 1 wraps to 0, which would remove nothing
    // and loop forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with('#')) continue;
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() < 3) continue;
    // A repeated pair of word and meaning adds to the list it already has.
    std::vector<std::string>& others = spellings.byEntry_[Key(fields[0], fields[1])];
    for (std::size_t i = 2; i < fields.size(); ++i) {
      if (!fields[i].empty()) others.emplace_back(fields[i]);
    }
  }
  return spellings;
}

// The span points into the map, so it must not outlive this object.
std::span<const std::string> Spellings::Of(std::string_view word, std::string_view meaning) const {
  const auto found = byEntry_.find(Key(word, meaning));
  if (found == byEntry_.end()) return {};
  return found->second;
}

Spellings ReadSpellings(const std::string& path) {
  const FileBytes file = ReadWholeFile(path);
  return file.bytes ? Spellings::Parse(*file.bytes) : Spellings();
}

}  // namespace drill
