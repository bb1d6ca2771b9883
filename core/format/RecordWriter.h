#pragma once

#include <string>
#include <string_view>

#include "core/format/KidouSlot.h"

namespace core {

// Builds the text of a data file record by record, in the form every data file shares: fields
// separated by a single comma, texts in double quotes, numbers in plain decimal, empty values as
// nothing, each record ended by CR LF. English.dat and Kiroku.dat, too long for a call for each
// field, are written in the same form by DictionaryBytes and RecordsBytes themselves.
class RecordWriter {
 public:
  void Text(std::string_view text);
  void Slot(const KidouSlot& slot);
  void EndRecord();

  const std::string& Result() const { return out_; }

 private:
  void Separate();

  std::string out_;
  bool firstField_ = true;
};

}  // namespace core
