#pragma once
#include <QFont>

// The program's Japanese proportional Gothic face ("ＭＳ Ｐゴシック" where it exists, else the installed
// CJK Gothic fonts) at a size in points.
QFont gothicFont(double pointSize, bool bold = false, bool italic = false);

// 15 twips make one pixel on the design screen.
constexpr int twips(int t) { return t / 15; }
