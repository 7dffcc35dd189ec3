#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

// Writers of picture files for fixtures and sample pictures: BMP files written field by field
// (every depth the picture loader reads, the RLE forms, bottom-up or top-down) and PNG files, plus
// the means to give a file a wrong size, a damaged signature or a cut-off end.
// Depends on Qt Gui only.
namespace PictureFiles {

enum class BmpForm {
    Bits1,  // 2-colour palette
    Bits4,  // 16-colour palette
    Bits8,  // 256-colour palette
    Rle4,   // 16-colour palette, run-length encoded
    Rle8,   // 256-colour palette, run-length encoded
    Bits16, // 5 bits each of R, G and B (the top bit unused), little-endian
    Bits24, // B, G, R
    Bits32, // B, G, R and an unused byte
};

// The bits per pixel of a form.
int BitCount(BmpForm form);

// The BMP file of `picture` in `form`. The palette of the indexed forms is the picture's colours in
// order of first appearance (row by row from the top); a picture with more colours than the form
// holds gives an empty array. `topDown` stores the rows from the top and a negative height (not
// for the RLE forms, which are always bottom-up).
QByteArray BmpBytes(const QImage& picture, BmpForm form, bool topDown = false);

// The same picture in the BMP form with the 12-byte core header (16-bit width and height, a full
// palette of three-byte entries), bottom-up; only the plain forms of 1, 4, 8 and 24 bits have it,
// any other form gives an empty array.
QByteArray CoreBmpBytes(const QImage& picture, BmpForm form);

// A BMP header form at one depth: the 40-byte info header or the 12-byte core header.
struct BmpHeaderCase {
    const char* label; // "CoreHeader8Bit", fit for a test's name
    BmpForm form;
    bool core;
};

// Every depth of both header forms: the info header at 1, 4, 8, 16, 24 and 32 bits, the core
// header at 1, 4, 8 and 24.
std::vector<BmpHeaderCase> BmpHeaderCases();

// The file of `picture` in that header form and depth.
QByteArray BmpBytes(const QImage& picture, const BmpHeaderCase& form);

// A 74 x 94 picture that every depth holds exactly: stripes of `colors` (2 to 8) colours whose
// channels are 0 or 248 (which five bits hold exactly).
QImage PrimariesPicture(int colors);

// The PNG file of `picture` (as the PNG library reads it).
QByteArray PngBytes(const QImage& picture);

// The first 33 bytes of a PNG file: the signature and an IHDR chunk of the given size
// (8-bit RGB), with its checksum; enough for a header test, nothing to decode.
QByteArray PngHeaderBytes(uint32_t width, uint32_t height);

// Little-endian and big-endian 32-bit fields written over bytes at `offset` (growing the array
// when needed), to state a size the pixels do not have.
void PutLE32(QByteArray& bytes, int offset, uint32_t value);
void PutBE32(QByteArray& bytes, int offset, uint32_t value);

// The BMP info header's width (offset 18) and height (offset 22).
void SetBmpSize(QByteArray& bytes, int32_t width, int32_t height);

// Writes the bytes to `path`, replacing any file; true when all were written.
bool WriteFile(const QString& path, const QByteArray& bytes);

// A 74 x 94 (or width x height) picture of exactly `colors` distinct colours (1 to 256) for
// sizes of that order: rows of runs broken by single pixels and rows where every pixel differs,
// so that every depth and both modes of the RLE forms are exercised.
QImage StripePicture(int colors, int width = 74, int height = 94);

} // namespace PictureFiles
