#pragma once

#include <QFont>
#include <QStringList>
#include <functional>

namespace toolkit {

// The Japanese face the windows are drawn in, at the given size in points, so that the layout's
// sizes hold on every system: the first of the system's Japanese faces (GothicFamilies) that is
// installed, else another Gothic face that is, for every script, digits and Latin letters too; or
// the face Qt picks where there is none.
QFont PGothic(double points, bool bold = false, bool italic = false);

// The faces PGothic looks for on this system, the preferred first.
QStringList GothicFamilies();

// The first of GothicFamilies that is `installed`, else the first of `families` (the faces
// there are) named as a Gothic face, a proportional one (PGothic, UI Gothic) before the others;
// or an empty name where there is none.
QString GothicFamily(const std::function<bool(const QString&)>& installed,
                     const QStringList& families);

}  // namespace toolkit
