#pragma once

#include <QFont>

namespace toolkit {

// "ＭＳ Ｐゴシック" at the given size in points, or IPAPGothic, its stand-in, where that face is
// not installed.
QFont PGothic(double points, bool bold = false, bool italic = false);

}  // namespace toolkit
