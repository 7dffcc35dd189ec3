#pragma once
#include <QString>

class QMimeData;

// The first local file or folder that dragged or copied data names, as a file manager names the
// files it drags or copies (their URLs); empty when it names none.
QString FirstLocalFile(const QMimeData& data);
