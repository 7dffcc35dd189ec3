// Writes the seed corpus of every fuzz target into OUTDIR/<target>/: valid files of every BMP
// depth and form (bottom-up and top-down), PNG files of every colour type, pictures for the
// reduction and settings files as the program writes them.
#include "PictureFiles.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <cstdio>

using namespace PictureFiles;

namespace {

void Put(const QString& folder, const QString& name, const QByteArray& bytes)
{
    // mkpath also succeeds when the folder already exists, so every call can name its folder
    // without regard to order.
    QDir().mkpath(folder);
    WriteFile(QDir(folder).filePath(name), bytes);
}

// Converting first matters: Qt's PNG writer takes the colour type and bit depth from the image's
// format, so each format passed in gives a different kind of file.
QByteArray Png(const QImage& picture, QImage::Format format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.convertToFormat(format).save(&buffer, "PNG");
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make_seeds OUTDIR\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const struct {
        BmpForm form;
        const char* name;
    } forms[] = {{BmpForm::Bits1, "1"}, {BmpForm::Bits4, "4"}, {BmpForm::Bits8, "8"}, {BmpForm::Rle4, "rle4"},
                 {BmpForm::Rle8, "rle8"}, {BmpForm::Bits16, "16"}, {BmpForm::Bits24, "24"}, {BmpForm::Bits32, "32"}};
    for (const auto& f : forms) {
        // A palette of 1 bit holds 2 colours and one of 4 bits holds 16; 200 still fits the 256
        // entries of the 8-bit forms.
        const int colors = f.form == BmpForm::Bits1 ? 2 : (f.form == BmpForm::Bits4 || f.form == BmpForm::Rle4 ? 16 : 200);
        const QByteArray bmp = BmpBytes(StripePicture(colors), f.form);
        Put(out.filePath("bmp_box"), QStringLiteral("%1.bmp").arg(f.name), bmp);
        // The header target gets only the start of the file: 64 bytes cover a BMP file header (14)
        // with a 40-byte info header, or a PNG signature with its IHDR chunk (33).
        Put(out.filePath("header"), QStringLiteral("%1.bmp").arg(f.name), bmp.left(64));
        // An empty result means there is no core-header file for this form, and no seed is
        // written.
        if (const QByteArray core = CoreBmpBytes(StripePicture(colors), f.form); !core.isEmpty()) {
            Put(out.filePath("bmp_box"), QStringLiteral("%1-core.bmp").arg(f.name), core);
            Put(out.filePath("header"), QStringLiteral("%1-core.bmp").arg(f.name), core.left(64));
        }
        // The BMP format does not allow run-length compressed pictures to be stored top-down.
        if (f.form != BmpForm::Rle4 && f.form != BmpForm::Rle8)
            Put(out.filePath("bmp_box"), QStringLiteral("%1-top-down.bmp").arg(f.name),
                BmpBytes(StripePicture(colors), f.form, true));
    }
    const QImage picture = StripePicture(200);
    const struct {
        QImage::Format format;
        const char* name;
    } pngs[] = {{QImage::Format_Mono, "mono"}, {QImage::Format_Indexed8, "palette"}, {QImage::Format_Grayscale8, "gray"},
                {QImage::Format_Grayscale16, "gray16"}, {QImage::Format_RGB888, "rgb"}, {QImage::Format_ARGB32, "rgba"},
                {QImage::Format_RGBA64, "rgba64"}};
    for (const auto& p : pngs) {
        const QByteArray png = Png(picture, p.format);
        Put(out.filePath("png_box"), QStringLiteral("%1.png").arg(p.name), png);
        Put(out.filePath("header"), QStringLiteral("%1.png").arg(p.name), png.left(64));
    }
    // Reduction inputs: width, height, colour count (little-endian), then RGB triples.
    for (const int colors : {1, 2, 16, 236, 256}) {
        QByteArray input;
        // The reduction target computes 1 + byte % 74 and 1 + byte % 94, so 73 and 93 give the
        // full 74 x 94. A count of 256 becomes the bytes 0, 1.
        input.append(char(74 - 1)).append(char(94 - 1)).append(char(colors & 0xFF)).append(char(colors >> 8));
        // Rows go top to bottom, as the target places triples: number 74 lands on x 0, y 1. The
        // picture must be at least 74 x 94.
        for (int y = 0; y < 94; ++y)
            for (int x = 0; x < 74; ++x) {
                const QRgb c = picture.pixel(x, y);
                input.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
            }
        Put(out.filePath("reduction"), QStringLiteral("%1-colours").arg(colors), input);
    }
    Put(out.filePath("settings"), "program.ini",
        "[MemData]\nMofloadtype=1\nMofPathform=0\nMofSetColor=-1\nMofPath=/home/u/pics\nMof0=/a\nMof1=App.Path\n");
    // Unlike the first file, this one has CRLF ends, a comment line, quoted values, spaces around
    // the equals sign and names in another letter case.
    Put(out.filePath("settings"), "crlf-quoted.ini", "; note\r\n[Other]\r\nk='v'\r\n\r\n[memdata]\r\nMOFPATH = \"/x y\" \r\n");
    return 0;
}
