#pragma once
#include "platform/Surface.h"

#include <QSize>
#include <optional>

class QMimeData;

// What the clipboard offers the editor's paste. A copied file (the first local file it names, as a
// file manager copies one) comes before image data: the file's own pixels, read as the browser
// reads a picture of its format, rather than what the copying program made of them.
struct ClipboardPicture {
    std::optional<Surface> picture; // a 74 x 94 picture, ready to replace the one being edited
    // The size of a picture of any other size (for a file, the size its header states); empty when
    // the clipboard holds no picture at all.
    QSize otherSize;
};

// Image data with transparent pixels shows white under them, as a picture file drawn onto a
// cleared box does.
ClipboardPicture PictureOnClipboard(const QMimeData& data);
