#include "core/folder/DataHome.h"

#include "core/text/Utf8Path.h"

namespace core {

// %APPDATA%, the roaming application data of the user's profile, is where Windows programs keep
// what belongs to the user rather than to the machine. Only a full path with its drive counts: a
// relative one would depend on the folder the program happens to start in.
std::optional<std::filesystem::path> DataHome(const Environment& environment) {
  if (environment.appData == nullptr) return std::nullopt;
  std::filesystem::path appData = Utf8Path(environment.appData);
  if (!appData.is_absolute()) return std::nullopt;
  return appData;
}

std::string DataHomeVariable() { return "APPDATA"; }

}  // namespace core
