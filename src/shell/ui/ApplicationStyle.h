#pragma once

class QStyle;

// The program's style: `base` (which it takes) behind a proxy that reads the PNG files of Qt's own
// that `base` would read with a reader that may guess (the menu bars' overflow arrow, Fusion's
// group-box frame) as PNG: a guessing reader probes every picture format plug-in first, loading
// them all (and the SVG and JPEG libraries) as the first window is built or drawn. Every pixel
// stays the style's.
QStyle* ProgramStyle(QStyle* base);

// Puts the style Qt would choose behind ProgramStyle.
void UseApplicationStyle();
