#pragma once

// Puts the application's style (the one Qt would choose) behind a proxy that gives the menu bars'
// overflow arrow from Qt's own PNG files read as PNG: the style's icon probes every picture format
// plug-in for them, loading them all (and the SVG and JPEG libraries) as the first window is built.
// Every pixel stays the style's.
void UseApplicationStyle();
