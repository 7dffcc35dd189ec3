#include "platform/PngLibrary.h"

#include "platform/DecodeLimit.h"
#include "platform/PngEncoder.h"
#include "platform/ReplacingFile.h"

#include <QFile>
#include <QFileInfo>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <optional>
#include <vector>

namespace PngLibrary {

namespace {

// x·a / 255 for bytes, rounded as the drawing of premultiplied pixels rounds it.
constexpr uint32_t MulByte(uint32_t x, uint32_t a)
{
    const uint32_t t = x * a;
    return (t + (t >> 8) + 0x80) >> 8;
}

// A 16-bit sample as eight bits, rounded.
constexpr uint32_t Reduce16(uint32_t x)
{
    return (x + 0x80 - ((x + 0x80) >> 8)) >> 8;
}

// x·a / 65535 for 16-bit samples, rounded.
constexpr uint32_t Mul16(uint32_t x, uint32_t a)
{
    const uint32_t t = x * a;
    return (t + (t >> 16) + 0x8000) >> 16;
}

// One pixel premultiplied by its alpha, 0xAARRGGBB.
uint32_t Premultiplied(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return a << 24 | MulByte(r, a) << 16 | MulByte(g, a) << 8 | MulByte(b, a);
}

uint32_t Premultiplied16(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return Reduce16(a) << 24 | Reduce16(Mul16(r, a)) << 16 | Reduce16(Mul16(g, a)) << 8 | Reduce16(Mul16(b, a));
}

// The premultiplied pixel drawn over an opaque one (0xRRGGBB): what shows through is the
// background's share 255 - alpha.
uint32_t Over(uint32_t pixel, uint32_t background)
{
    const uint32_t a = pixel >> 24;
    if (a == 0xFF)
        return pixel & 0xFFFFFF;
    if (pixel == 0)
        return background;
    const uint32_t rest = 255 - a;
    const auto channel = [&](int shift) {
        return ((pixel >> shift) & 0xFF) + MulByte((background >> shift) & 0xFF, rest);
    };
    return (channel(16) << 16 | channel(8) << 8 | channel(0)) & 0xFFFFFF;
}

// The file's bytes handed to the library, as far as they go.
struct ByteSource {
    const uint8_t* bytes;
    size_t size;
    size_t at = 0;
};

void ReadFromBytes(png_structp png, png_bytep to, size_t length)
{
    auto* source = static_cast<ByteSource*>(png_get_io_ptr(png));
    if (source->size - source->at < length)
        png_error(png, "Read Error");
    std::memcpy(to, source->bytes + source->at, length);
    source->at += length;
}

void IgnoreWarning(png_structp, png_const_charp) {}

// A damaged file is told by the reader's result alone, never on standard error.
void RefuseSilently(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Whether the last chunk read was an IEND without data, as it must be: the library takes one that
// holds data with no more than a warning.
bool EndedWithEmptyIend(const ByteSource& source)
{
    static constexpr char kEmptyIend[] = "\0\0\0\0IEND\xae\x42\x60\x82";
    return source.at >= 12 && std::memcmp(source.bytes + source.at - 12, kEmptyIend, 12) == 0;
}

// The picture's pixels premultiplied, 0xAARRGGBB, row by row.
struct PngPixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

// The samples of one decoded row (one byte a sample below 16 bits, two bytes big-endian at 16)
// as premultiplied pixels. Grey below 16 bits is spread over 0..255 and a grey or RGB sample equal
// to the tRNS colour is transparent; palette indices past the palette are index 0 (of a 1-bit
// palette of one colour, white), the palette's alpha from tRNS.
class PixelMaker {
public:
    // Made before the library's update of the info to its unpacked rows: the file's own depth.
    PixelMaker(png_structp png, png_infop info)
    {
        m_depth = png_get_bit_depth(png, info);
        m_type = png_get_color_type(png, info);
        png_bytep alpha = nullptr;
        int alphas = 0;
        png_color_16p trns = nullptr;
        if (png_get_tRNS(png, info, &alpha, &alphas, &trns)) {
            if (m_type == PNG_COLOR_TYPE_PALETTE) {
                if (alpha)
                    m_alphas.assign(alpha, alpha + alphas);
            } else if (trns) {
                m_key = *trns;
                m_hasKey = true;
            }
        }
        if (m_type == PNG_COLOR_TYPE_PALETTE) {
            png_colorp palette = nullptr;
            int count = 0;
            png_get_PLTE(png, info, &palette, &count);
            for (int i = 0; i < count; ++i) {
                const uint32_t a = i < int(m_alphas.size()) ? m_alphas[size_t(i)] : 0xFF;
                m_palette.push_back(Premultiplied(palette[i].red, palette[i].green, palette[i].blue, a));
            }
            if (m_depth == 1 && m_palette.size() < 2)
                m_palette.resize(2, 0xFFFFFFFF);
        }
    }

    uint32_t pixel(const uint8_t* row, int x) const
    {
        const auto sample = [&](int i) -> uint32_t {
            return m_depth == 16 ? uint32_t(row[2 * i]) << 8 | row[2 * i + 1] : row[i];
        };
        switch (m_type) {
        case PNG_COLOR_TYPE_PALETTE: {
            const uint32_t index = row[x];
            return index < m_palette.size() ? m_palette[index] : m_palette.empty() ? 0 : m_palette[0];
        }
        case PNG_COLOR_TYPE_GRAY: {
            const uint32_t s = sample(x);
            const bool clear = m_hasKey && s == m_key.gray;
            if (m_depth == 16) {
                const uint32_t g = Reduce16(s);
                return clear ? 0 : 0xFF000000 | g << 16 | g << 8 | g;
            }
            const uint32_t g = s * 255 / ((1u << m_depth) - 1);
            return clear ? 0 : 0xFF000000 | g << 16 | g << 8 | g;
        }
        case PNG_COLOR_TYPE_GRAY_ALPHA: {
            const uint32_t g = sample(2 * x), a = sample(2 * x + 1);
            return m_depth == 16 ? Premultiplied16(g, g, g, a) : Premultiplied(g, g, g, a);
        }
        case PNG_COLOR_TYPE_RGB: {
            const uint32_t r = sample(3 * x), g = sample(3 * x + 1), b = sample(3 * x + 2);
            const bool clear = m_hasKey && r == m_key.red && g == m_key.green && b == m_key.blue;
            const uint32_t a = m_depth == 16 ? 0xFFFF : 0xFF;
            if (m_depth == 16)
                return clear ? 0 : Premultiplied16(r, g, b, a);
            return clear ? 0 : Premultiplied(r, g, b, a);
        }
        default: {
            const uint32_t r = sample(4 * x), g = sample(4 * x + 1), b = sample(4 * x + 2), a = sample(4 * x + 3);
            return m_depth == 16 ? Premultiplied16(r, g, b, a) : Premultiplied(r, g, b, a);
        }
        }
    }

private:
    int m_depth = 8;
    int m_type = 0;
    bool m_hasKey = false;
    png_color_16 m_key{};
    std::vector<uint8_t> m_alphas;
    std::vector<uint32_t> m_palette;
};

// Decodes the whole file (every pass of an interlaced one) and reads on to its end, so that a
// fault anywhere in it refuses the picture; nothing for a size beyond the decode limit.
std::optional<PngPixels> DecodePng(const QByteArray& bytes)
{
    ByteSource source{reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, RefuseSilently, IgnoreWarning);
    if (!png)
        return std::nullopt;
    png_infop info = png_create_info_struct(png);
    png_infop endInfo = png_create_info_struct(png);
    // Whatever outlives a jump back from a damaged file's error lives out here: the jump runs no
    // destructor, so nothing made inside the guarded part may own memory.
    std::optional<PngPixels> result;
    std::optional<PixelMaker> maker;
    std::vector<uint8_t> data;
    std::vector<png_bytep> rows;
    if (info && endInfo && setjmp(png_jmpbuf(png)) == 0) {
        // Old files whose zlib streams claim a smaller window than they use are read as they were.
        png_set_option(png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
        png_set_read_fn(png, &source, ReadFromBytes);
        png_read_info(png, info);
        const int width = int(png_get_image_width(png, info)), height = int(png_get_image_height(png, info));
        if (WithinDecodeLimit(QSize(width, height))) {
            maker.emplace(png, info);
            if (png_get_bit_depth(png, info) < 8)
                png_set_packing(png);
            png_set_interlace_handling(png);
            png_read_update_info(png, info);
            const size_t rowBytes = png_get_rowbytes(png, info);
            data.resize(rowBytes * size_t(height));
            for (int y = 0; y < height; ++y)
                rows.push_back(data.data() + rowBytes * size_t(y));
            png_read_image(png, rows.data());
            png_read_end(png, endInfo);
            if (!EndedWithEmptyIend(source))
                png_error(png, "IEND holds data");
            PngPixels pixels{width, height, std::vector<uint32_t>(size_t(width) * size_t(height))};
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    pixels.argb[size_t(y) * size_t(width) + size_t(x)] = maker->pixel(rows[size_t(y)], x);
            result = std::move(pixels);
        }
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, endInfo ? &endInfo : nullptr);
    return result;
}

} // namespace

int16_t DCReadPNG(const QString& path, Surface& target)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return kPngMissing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return kPngUnreadable;
    const std::optional<PngPixels> picture = DecodePng(file.readAll());
    if (!picture)
        return kPngBadData;
    if (target.isNull())
        target.reset(picture->width, picture->height, kWhite);
    // Transparent pixels show what the surface held before, as drawing onto a device context does.
    const int width = std::min(picture->width, target.width()), height = std::min(picture->height, target.height());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t over = Over(picture->argb[size_t(y) * size_t(picture->width) + size_t(x)],
                                       target.pixel(x, y).toQRgb() & 0xFFFFFF);
            target.setPixel(x, y, ColorRef::rgb(int(over >> 16), int(over >> 8), int(over)));
        }
    target.markNewContent();
    return kPngOk;
}

QByteArray PngFileBytes(const Surface& source, int width, int height)
{
    if (source.isNull() || width <= 0 || height <= 0)
        return {};
    // Most pictures are saved whole: they need no copy.
    if (width == source.width() && height == source.height())
        return SmallestPngFile(source);
    return SmallestPngFile(source.topLeft(width, height));
}

bool DCSavetoPNG(const Surface& source, int width, int height, const QString& path, uint8_t, ReplacingFileGroup* group)
{
    // Encoded in memory first (a few kilobytes): a failing disk then meets the replacing writer,
    // not the encoder.
    const QByteArray bytes = PngFileBytes(source, width, height);
    if (bytes.isEmpty()) {
        errno = EINVAL;
        return false;
    }
    return WriteWholeFile(path, bytes, group);
}

} // namespace PngLibrary
