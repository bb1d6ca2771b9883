#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/format/KidouSlot.h"

// Builds the text of a data file record by record, in the form every data file shares: fields
// separated by a single comma, texts in double quotes, numbers in plain decimal, empty values as
// nothing, each record ended by CR LF.
class RecordWriter {
 public:
  void Text(std::string_view text);
  void Number(std::int32_t value);
  void Slot(const KidouSlot& slot);
  void EndRecord();
  // Makes room for `bytes` in all, so that a large file is built without copying it as it grows.
  void Reserve(std::size_t bytes) { out_.reserve(bytes); }

  const std::string& Result() const { return out_; }

 private:
  void Separate();

  std::string out_;
  bool firstField_ = true;
};
