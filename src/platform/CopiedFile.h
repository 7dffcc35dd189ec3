#pragma once
#include <QByteArray>

class QMimeData;

// The first local file or folder that dragged or copied data names, as a file manager names the
// files it drags or copies (their URLs): its path's bytes as the URL encodes them, whatever bytes
// they hold (a name that is not UTF-8 too); empty when it names none.
QByteArray FirstLocalFile(const QMimeData& data);
