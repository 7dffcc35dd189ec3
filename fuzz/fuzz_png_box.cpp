// Any bytes under a .png name drawn into a thumbnail box: no crash, the box keeps its size, and a
// file that fails to load leaves the box as it was.
#include "FuzzFile.h"
#include "imaging/BytePath.h"
#include "imaging/PictureFormat.h"
#include "platform/PictureSize.h"

#include <QFile>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzFile(data, size, "png");
    Surface box(kPictureWidth, kPictureHeight, kWhite);
    const Surface white = box;
    BytePath file(QFile::encodeName(path));
    const bool drawn = LoadPictureToBox(box, file);
    if (box.width() != kPictureWidth || box.height() != kPictureHeight || (!drawn && !(box == white)))
        std::abort();
    return 0;
}
