/*
 * Fills Qt's shared caches on two threads, which destruction joins.
 */
#include "shell/ui/WindowWarmUp.h"

#include <QFontDatabase>
#include <QImageReader>

WindowWarmUp::WindowWarmUp()
    : m_fonts([] { QFontDatabase::families(); }), m_plugins([] { QImageReader::supportedImageFormats(); })
{
}
