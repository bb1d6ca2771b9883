#include "ui/toolkit/Font.h"

namespace toolkit {

// The faces Windows itself draws its Japanese windows in: Yu Gothic UI from Windows 10 on, Meiryo
// UI from Windows 7 on, and MS UI Gothic before them.
QStringList GothicFamilies() {
  return {QStringLiteral("Yu Gothic UI"), QStringLiteral("Meiryo UI"),
          QStringLiteral("MS UI Gothic")};
}

}  // namespace toolkit
