#pragma once
#include <QIcon>

// The browser's toolbar pictures, drawn in code at 16 x 16.
enum class BrowserIcon {
    AllTypes,   // two picture cards, one of each kind
    Bmp,        // a picture card on a plain sky
    Png,        // a picture card on a transparency checker
    Save,       // a diskette
    PathPanel,  // a folder above a panel
    Desktop,    // a monitor
    Background, // a figure in front of a coloured ground
};

QIcon browserIcon(BrowserIcon which);
