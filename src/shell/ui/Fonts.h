#pragma once
#include <QFont>

// The program's Japanese proportional Gothic face ("ＭＳ Ｐゴシック" where it exists, else the installed
// CJK Gothic fonts) at a size in points.
QFont gothicFont(double pointSize, bool bold = false, bool italic = false);
