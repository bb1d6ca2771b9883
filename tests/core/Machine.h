#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tests/support/Files.h"
#include "tests/support/ProgramDir.h"

// The files the installed program was delivered with, in prefix/share/provokaro2.
extern const std::map<std::string, std::string> kDelivered;

// A machine in a temporary folder: the program installed under prefix/, with its delivered files
// in prefix/share/provokaro2, and the learner's home in home/.
class Machine {
 public:
  Machine();

  std::filesystem::path Root() const;
  // A path starting with "/" is taken under the machine's root; any other is left as it is.
  std::string At(const std::string& path) const;
  std::string Program() const { return At("/prefix/bin"); }

  void Write(const std::string& path, const std::string& bytes) const;
  std::string Read(const std::string& path) const;

 private:
  ProgramDir dir_;
};

// An environment variable as a table gives it: unset where nullptr, else as Machine::At takes it.
class Variable {
 public:
  Variable(const Machine& machine, const char* value) {
    if (value) value_ = machine.At(value);
  }
  const char* get() const { return value_ ? value_->c_str() : nullptr; }

 private:
  std::optional<std::string> value_;
};
