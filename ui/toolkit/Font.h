#pragma once

#include <QFont>
#include <QStringList>
#include <functional>

namespace toolkit {

// The Japanese face the windows are drawn in, at the given size in points, so that the layout's
// sizes hold on every system: the first of the system's Japanese faces (GothicFamilies) that is
// installed, or the face Qt picks where none is.
QFont PGothic(double points, bool bold = false, bool italic = false);

// The faces PGothic looks for on this system, the preferred first.
QStringList GothicFamilies();

// The first of GothicFamilies that is `installed`, or an empty name where none is.
QString GothicFamily(const std::function<bool(const QString&)>& installed);

}  // namespace toolkit
