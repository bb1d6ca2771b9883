#include "ui/toolkit/Font.h"

namespace toolkit {

// ＭＳ Ｐゴシック, the face the windows were laid out in, where it is installed, and otherwise
// IPAPGothic, its stand-in, with the same widths (Debian's fonts-ipafont-gothic).
QStringList GothicFamilies() {
  return {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")};
}

}  // namespace toolkit
