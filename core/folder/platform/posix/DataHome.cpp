#include "core/folder/DataHome.h"

#include "core/text/Utf8Path.h"

namespace core {

namespace {

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

// As the XDG base directory rules say: XDG_DATA_HOME must be an absolute path to count, and
// ~/.local/share stands in for it otherwise.
std::optional<std::filesystem::path> DataHome(const Environment& environment) {
  if (IsAbsolute(environment.xdgDataHome)) return Utf8Path(environment.xdgDataHome);
  if (IsAbsolute(environment.home)) return Utf8Path(environment.home) / ".local/share";
  return std::nullopt;
}

// XDG_DATA_HOME is only ever a choice: HOME is what every learner has.
std::string DataHomeVariable() { return "HOME"; }

}  // namespace core
