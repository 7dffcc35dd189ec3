#pragma once
#include <QFont>

#include <thread>

// The program's Japanese proportional Gothic face ("ＭＳ Ｐゴシック" where it exists, else the installed
// CJK Gothic fonts) at a size in points.
QFont gothicFont(double pointSize, bool bold = false, bool italic = false);

// Loads the font machinery in a thread of its own while it lives: the list of the installed fonts
// and what stands in for a face's missing characters (the Japanese ones in the program's
// Gothic face), which every thread shares. A window built meanwhile finds them loaded, or waits
// for them as it would have loaded them. (Each thread keeps its own glyphs: those are not loaded.)
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread m_thread;
};
