#include "platform/BmpPicture.h"

#include "platform/DecodeLimit.h"
#include "platform/PictureHeader.h"

#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;

// The little-endian 32-bit field at `at`, which the caller has checked lies inside the bytes.
uint32_t U32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// How many rows of `width` pixels an RLE stream (8 or 4 bits a pixel) from `at` holds whole before
// the file ends: all of `height` once it reaches its end-of-picture mark. Runs, ends of rows, moves
// and absolute stretches (padded to two bytes) are walked as the decoder reads them, without drawing.
int RleRowCount(const QByteArray& b, int64_t at, int bits, int64_t width, int64_t height)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(b.constData());
    const int64_t end = b.size();
    int64_t rows = 0;
    int64_t x = 0; // pixels of the row under way
    while (rows < height && at + 2 <= end) {
        const uint8_t count = bytes[at];
        const uint8_t code = bytes[at + 1];
        at += 2;
        if (count != 0) {
            x += count; // a run
        } else if (code == 0) {
            ++rows; // the end of a row
            x = 0;
        } else if (code == 1) {
            return int(height); // the end of the picture
        } else if (code == 2) {
            if (at + 2 > end)
                break;
            x += bytes[at]; // a move right and down
            rows += bytes[at + 1];
            at += 2;
        } else {
            const int64_t stored = bits == 8 ? code : (code + 1) / 2;
            if (at + (stored + 1) / 2 * 2 > end)
                break; // the stretch is cut
            at += (stored + 1) / 2 * 2;
            x += code;
        }
    }
    // A last row drawn to its end needs no end-of-row mark after it.
    return int(std::min(rows + (x >= width ? 1 : 0), height));
}

// How many of the picture's rows the file holds whole (with their padding, which the decoder reads
// too), for the forms whose
// rows can be counted: uncompressed and RLE. Nothing for any other form, which the decoder judges.
std::optional<int> StoredRowCount(const QByteArray& b, const PictureHeader& header)
{
    if (b.size() < 34)
        return std::nullopt;
    const int64_t height = header.height < 0 ? -header.height : header.height;
    const uint32_t compression = U32(b, 30);
    const int64_t offset = U32(b, 10);
    if ((compression == kBiRle8 && header.bits == 8) || (compression == kBiRle4 && header.bits == 4))
        return RleRowCount(b, offset, header.bits, header.width, height);
    if (compression != kBiRgb && compression != kBiBitfields)
        return std::nullopt;
    const int64_t rowBytes = (header.width * header.bits + 31) / 32 * 4;
    const int64_t data = int64_t(b.size()) - offset;
    return rowBytes <= 0 ? 0 : int(std::clamp<int64_t>(data / rowBytes, 0, height));
}

std::optional<PictureHeader> LongBmpHeaderOf(const QByteArray& b)
{
    const std::optional<PictureHeader> header = BmpHeaderOf(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()));
    if (!header || header->oldBmpHeader)
        return std::nullopt;
    return header;
}

// True when the file ends before the last of the picture's rows (its pixel data is missing or cut).
bool PixelDataCut(const QByteArray& b, const PictureHeader& header)
{
    const std::optional<int> stored = StoredRowCount(b, header);
    return stored && *stored < std::abs(header.height);
}

// The file and info header fields the picture decoder reads. An info header of a length other
// than the Windows ones (40, 64, 108, 124) is read as the core header's 16-bit fields.
struct DibHeader {
    int64_t dataOffset = 0; // signed: an offset of 2 GB or more is no offset
    uint32_t size = 0;
    int width = 0;
    int height = 0;
    int bits = 0;
    uint32_t compression = kBiRgb;
    int32_t colorsUsed = 0;
    uint32_t masks[4] = {}; // red, green, blue, alpha of a header of 108 bytes or more
};

constexpr int kFileHeaderSize = 14;
constexpr uint32_t kWinHeader = 40, kOs2Header = 64, kWin4Header = 108, kWin5Header = 124, kCoreHeader = 12;

int32_t I32(const QByteArray& b, int at)
{
    return int32_t(U32(b, at));
}

int U16(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// Whether a header of `size` bytes is an info header (32-bit sizes, a compression), not the core
// header's 16-bit sizes.
bool IsInfoHeader(uint32_t size)
{
    return size == kWinHeader || size == kOs2Header || size == kWin4Header || size == kWin5Header;
}

// Where the header fields the decoder reads end, for a header of `size` bytes.
int FieldsEnd(uint32_t size)
{
    if (!IsInfoHeader(size))
        return 26;
    if (size == kWin4Header)
        return 122;
    return size == kWin5Header ? 138 : 54;
}

// The headers as the decoder takes them, with its checks of depth, compression and size; nothing
// when the bytes end inside them or the decoder refuses them.
std::optional<DibHeader> ReadDibHeader(const QByteArray& b)
{
    if (b.size() < kFileHeaderSize + 4 || !b.startsWith("BM"))
        return std::nullopt;
    DibHeader h;
    h.dataOffset = I32(b, 10);
    h.size = U32(b, 14);
    if (b.size() < FieldsEnd(h.size))
        return std::nullopt;
    int planes = 0;
    if (IsInfoHeader(h.size)) {
        h.width = I32(b, 18);
        h.height = I32(b, 22);
        planes = U16(b, 26);
        h.bits = U16(b, 28);
        h.compression = U32(b, 30);
        h.colorsUsed = I32(b, 46);
        if (h.size >= kWin4Header)
            for (int i = 0; i < 4; ++i)
                h.masks[i] = U32(b, 54 + 4 * i);
    } else {
        h.width = int16_t(U16(b, 18));
        h.height = int16_t(U16(b, 20));
        planes = U16(b, 22);
        h.bits = U16(b, 24);
    }
    const int n = h.bits;
    const uint32_t c = h.compression;
    if (!(n == 1 || n == 4 || n == 8 || n == 16 || n == 24 || n == 32) || planes != 1 || c > kBiBitfields)
        return std::nullopt;
    if (!(c == kBiRgb || (n == 4 && c == kBiRle4) || (n == 8 && c == kBiRle8) || ((n == 16 || n == 32) && c == kBiBitfields)))
        return std::nullopt;
    if (!WithinDecodeLimit(QSize(h.width, h.height)))
        return std::nullopt;
    return h;
}

// One channel of a bit-field pixel: the bits under the mask, shifted down to its lowest bit and
// multiplied up by 256 over the count of values the mask holds, kept to eight bits (a 5-bit
// channel's 31 is 248; a mask of more than eight bits keeps its low eight).
struct Channel {
    uint32_t mask = 0;
    uint32_t shift = 0;
    uint32_t scale = 0;

    // Nothing for the mask of all 32 bits, whose count of values does not fit.
    static std::optional<Channel> of(uint32_t mask)
    {
        Channel ch{mask, 0, 0};
        for (uint32_t m = mask; m && !(m & 1); m >>= 1)
            ++ch.shift;
        if ((mask >> ch.shift) == 0xFFFFFFFFu)
            return std::nullopt;
        ch.scale = 256 / ((mask >> ch.shift) + 1);
        return ch;
    }

    uint32_t value(uint32_t pixel) const { return (((pixel & mask) >> shift) * scale) & 0xFF; }
};

// The pixel decoder over the file's bytes as a stream: reads past the end give what they can,
// seeks beyond it are refused and leave the position. Indexed pixels are decoded into rows of
// bytes as wide as the picture rounded up to four, 1-bit ones into their packed rows and the
// others into 32-bit pixels, bottom row first in the file's order; a pixel the stream never
// wrote stays unwritten and comes out white.
class DibDecoder {
public:
    DibDecoder(const QByteArray& bytes, const DibHeader& header)
        : m_bytes(reinterpret_cast<const uint8_t*>(bytes.constData())), m_size(bytes.size()), m_h(header)
    {
    }

    bool decode();
    Surface picture() const;

private:
    bool atEnd() const { return m_pos >= m_size; }
    void seek(int64_t to)
    {
        if (to >= 0 && to <= m_size)
            m_pos = to;
    }
    // Up to n bytes into `to` (when given); how many there were.
    int64_t read(uint8_t* to, int64_t n)
    {
        const int64_t got = std::clamp<int64_t>(m_size - m_pos, 0, n);
        if (to && got > 0)
            std::memcpy(to, m_bytes + m_pos, size_t(got));
        m_pos += got;
        return got;
    }
    bool getByte(uint8_t& b) { return read(&b, 1) == 1; }
    bool readU32(uint32_t& v)
    {
        uint8_t four[4];
        if (read(four, 4) != 4)
            return false;
        v = uint32_t(four[0]) | uint32_t(four[1]) << 8 | uint32_t(four[2]) << 16 | uint32_t(four[3]) << 24;
        return true;
    }
    void put(int64_t at, uint8_t value)
    {
        m_bytesOut[size_t(at)] = value;
        m_written[size_t(at)] = true;
    }
    bool readColorTable(int count);
    void readMonoRows();
    // An RLE stream of 4 or 8 bits a pixel; false when a stretch of 8-bit pixels is cut short.
    bool readRle(bool four);
    void stretch4(int64_t& p, int count);
    bool stretch8(int64_t& p, int count);
    void run4(int64_t& p, int count);
    void run8(int64_t& p, int count);
    // A move right and down by the next two bytes, kept inside the picture.
    void moveBy(int64_t& x, int64_t& y, int64_t& p);
    void readUncompressed4();
    void readUncompressed8();
    void readDirect(const std::optional<Channel> channels[3]);
    void flipRows();

    const uint8_t* m_bytes;
    int64_t m_size;
    int64_t m_pos = 0;
    DibHeader m_h;
    int m_rows = 0;
    int64_t m_bpl = 0;                // bytes of a decoded row
    std::vector<uint8_t> m_bytesOut;  // indexed and 1-bit pixels
    std::vector<uint32_t> m_pixels;   // direct-colour pixels
    std::vector<bool> m_written;      // per byte or per direct pixel
    std::vector<uint32_t> m_colors;   // the colour table, 0x00RRGGBB
};

bool DibDecoder::readColorTable(int count)
{
    const int entry = m_h.size == kCoreHeader ? 3 : 4;
    for (int i = 0; i < count; ++i) {
        uint8_t rgb[4];
        if (read(rgb, entry) != entry)
            return false;
        m_colors.push_back(uint32_t(rgb[2]) << 16 | uint32_t(rgb[1]) << 8 | rgb[0]);
        if (atEnd())
            return false; // a file that ends with its colour table is cut
    }
    return true;
}

bool DibDecoder::decode()
{
    // Past the header fields read, as far as a reader of them has come.
    m_pos = FieldsEnd(m_h.size);
    if (atEnd())
        return false;
    const bool bitfields = m_h.compression == kBiBitfields;
    const bool direct = m_h.bits >= 16;
    m_rows = std::abs(m_h.height);
    seek(kFileHeaderSize + int64_t(m_h.size)); // the colour table or masks
    uint32_t masks[3] = {m_h.masks[0], m_h.masks[1], m_h.masks[2]};
    if (m_h.size < kWin4Header && bitfields && direct)
        for (uint32_t& m : masks)
            if (!readU32(m))
                return false;
    int colors = 0;
    if (!direct) {
        colors = m_h.colorsUsed ? m_h.colorsUsed : 1 << m_h.bits;
        if (colors < 1 || colors > 256)
            return false;
    }
    const int64_t w = m_h.width;
    m_bpl = m_h.bits == 1 ? (w + 31) / 32 * 4 : direct ? w * 4 : (w + 3) / 4 * 4;
    if (direct) {
        m_pixels.assign(size_t(w * m_rows), 0);
        m_written.assign(m_pixels.size(), false);
    } else {
        m_bytesOut.assign(size_t(m_bpl * m_rows), 0);
        m_written.assign(m_bytesOut.size(), false);
    }
    std::optional<Channel> channels[3];
    if (colors > 0) {
        if (!readColorTable(colors))
            return false;
    } else if (bitfields) {
        for (int i = 0; i < 3; ++i)
            channels[i] = Channel::of(masks[i]);
        if (!channels[0] || !channels[1] || !channels[2] || !Channel::of(m_h.size >= kWin4Header ? m_h.masks[3] : 0))
            return false;
    } else if (m_h.bits == 16) {
        channels[0] = Channel::of(0x7C00);
        channels[1] = Channel::of(0x03E0);
        channels[2] = Channel::of(0x001F);
    } else {
        channels[0] = Channel::of(0xFF0000);
        channels[1] = Channel::of(0x00FF00);
        channels[2] = Channel::of(0x0000FF);
    }
    // An offset that points back into the headers or the colour table is no offset.
    if (m_h.dataOffset >= 0 && m_h.dataOffset > m_pos)
        seek(m_h.dataOffset);
    switch (m_h.bits) {
    case 1: readMonoRows(); break;
    case 4:
        if (m_h.compression == kBiRle4)
            readRle(true);
        else
            readUncompressed4();
        break;
    case 8:
        if (m_h.compression == kBiRle8) {
            if (!readRle(false))
                return false;
        } else {
            readUncompressed8();
        }
        break;
    default: readDirect(channels);
    }
    if (m_h.height < 0)
        flipRows();
    return true;
}

void DibDecoder::readMonoRows()
{
    for (int64_t y = m_rows - 1; y >= 0; --y) {
        const int64_t got = read(m_bytesOut.data() + y * m_bpl, m_bpl);
        std::fill_n(m_written.begin() + y * m_bpl, got, true);
        if (got != m_bpl)
            break;
    }
}

void DibDecoder::readUncompressed8()
{
    readMonoRows(); // whole rows of bytes, as the 1-bit rows are
}

void DibDecoder::readUncompressed4()
{
    // Rows the file does not hold are index 0.
    std::fill(m_written.begin(), m_written.end(), true);
    const int64_t w = m_h.width;
    const int64_t stored = (w + 7) / 8 * 4;
    std::vector<uint8_t> row(static_cast<size_t>(stored));
    for (int64_t y = m_rows - 1; y >= 0; --y) {
        if (read(row.data(), stored) != stored)
            break;
        uint8_t* p = m_bytesOut.data() + y * m_bpl;
        for (int64_t x = 0; x < w; ++x)
            p[x] = x % 2 ? row[size_t(x / 2)] & 0x0F : row[size_t(x / 2)] >> 4;
    }
}

// The RLE streams. Runs are cut at the end of the first row in memory only, so a long run in a
// later row goes on into the rows after it; moves are kept inside the picture.
bool DibDecoder::readRle(bool four)
{
    const int64_t w = m_h.width, h = m_rows;
    int64_t x = 0, y = 0;
    int64_t p = (h - 1) * m_bpl;
    const int64_t endp = p + w;
    while (y < h) {
        uint8_t b = 0;
        if (!getByte(b))
            break;
        if (b == 0) {
            if (!getByte(b) || b == 1) {
                y = h;
            } else if (b == 0) {
                x = 0;
                ++y;
                p = (h - y - 1) * m_bpl;
            } else if (b == 2) {
                moveBy(x, y, p);
            } else {
                // An absolute stretch of b pixels, padded to a whole number of 16-bit words.
                if (p + b > endp)
                    b = uint8_t(endp - p);
                if (four)
                    stretch4(p, b);
                else if (!stretch8(p, b))
                    return false;
                x += b;
            }
        } else {
            // A run of b pixels of the next byte: one index, or two alternating in 4-bit pixels.
            if (p + b > endp)
                b = uint8_t(endp - p);
            if (four)
                run4(p, b);
            else
                run8(p, b);
            x += b;
        }
    }
    return true;
}

void DibDecoder::stretch4(int64_t& p, int count)
{
    uint8_t b = uint8_t(count); // kept when the stream has run dry
    for (int i = count / 2; i-- > 0;) {
        getByte(b);
        put(p++, b >> 4);
        put(p++, b & 0x0F);
    }
    if (count & 1) {
        uint8_t last = 0;
        getByte(last);
        put(p++, last >> 4);
    }
    if ((((count & 3) + 1) & 2) == 2)
        read(nullptr, 1);
}

bool DibDecoder::stretch8(int64_t& p, int count)
{
    const int64_t got = read(m_bytesOut.data() + p, count);
    std::fill_n(m_written.begin() + p, got, true);
    if (got != count)
        return false;
    if (count & 1)
        read(nullptr, 1);
    p += count;
    return true;
}

void DibDecoder::run4(int64_t& p, int count)
{
    uint8_t b = uint8_t(count); // kept when the stream has run dry
    getByte(b);
    for (int i = count / 2; i-- > 0;) {
        put(p++, b >> 4);
        put(p++, b & 0x0F);
    }
    if (count & 1)
        put(p++, b >> 4);
}

void DibDecoder::run8(int64_t& p, int count)
{
    uint8_t value = 0;
    getByte(value);
    for (int i = 0; i < count; ++i)
        put(p++, value);
}

void DibDecoder::moveBy(int64_t& x, int64_t& y, int64_t& p)
{
    const int64_t w = m_h.width, h = m_rows;
    uint8_t dx = 0, dy = 0;
    getByte(dx);
    getByte(dy);
    x += dx;
    y += dy;
    if (uint64_t(x) >= uint64_t(w))
        x = w - 1;
    if (uint64_t(y) >= uint64_t(h))
        y = h - 1;
    p = (h - y - 1) * m_bpl + x;
}

void DibDecoder::readDirect(const std::optional<Channel> channels[3])
{
    const int64_t w = m_h.width;
    const int step = m_h.bits / 8;
    const int64_t stored = (w * m_h.bits + 31) / 32 * 4;
    std::vector<uint8_t> row(static_cast<size_t>(stored));
    for (int64_t y = m_rows - 1; y >= 0; --y) {
        if (read(row.data(), stored) != stored)
            break;
        for (int64_t x = 0; x < w; ++x) {
            const uint8_t* b = row.data() + x * step;
            uint32_t c = uint32_t(b[0]) | uint32_t(b[1]) << 8;
            if (step > 2)
                c |= uint32_t(b[2]) << 16;
            if (step > 3)
                c |= uint32_t(b[3]) << 24;
            const size_t at = size_t(y * w + x);
            m_pixels[at] = channels[0]->value(c) << 16 | channels[1]->value(c) << 8 | channels[2]->value(c);
            m_written[at] = true;
        }
    }
}

void DibDecoder::flipRows()
{
    const int64_t rowLength = m_pixels.empty() ? m_bpl : m_h.width;
    const auto flip = [&](auto& v) {
        for (int64_t y = 0; y < m_rows / 2; ++y)
            std::swap_ranges(v.begin() + y * rowLength, v.begin() + (y + 1) * rowLength,
                             v.begin() + (m_rows - 1 - y) * rowLength);
    };
    if (m_pixels.empty())
        flip(m_bytesOut);
    else
        flip(m_pixels);
    flip(m_written);
}

Surface DibDecoder::picture() const
{
    const int w = m_h.width;
    Surface picture(w, m_rows);
    for (int y = 0; y < m_rows; ++y) {
        for (int x = 0; x < w; ++x) {
            std::optional<uint32_t> rgb;
            if (m_h.bits >= 16) {
                const size_t at = size_t(y) * size_t(w) + size_t(x);
                if (m_written[at])
                    rgb = m_pixels[at];
            } else {
                const bool mono = m_h.bits == 1;
                const size_t at = size_t(y * m_bpl + (mono ? x / 8 : x));
                if (m_written[at]) {
                    const int index = mono ? (m_bytesOut[at] >> (7 - x % 8)) & 1 : m_bytesOut[at];
                    // An index past the colour table is white in a 1-bit picture, black in others.
                    rgb = index < int(m_colors.size()) ? m_colors[size_t(index)] : mono ? 0xFFFFFFu : 0u;
                }
            }
            if (rgb)
                picture.setPixel(x, y, ColorRef::rgb(int(*rgb >> 16), int(*rgb >> 8), int(*rgb)));
        }
    }
    return picture;
}

} // namespace

QString DescribeBmpShortfall(const QByteArray& bytes)
{
    const std::optional<PictureHeader> header = LongBmpHeaderOf(bytes);
    if (!header)
        return {};
    if (header->height < 0)
        return QStringLiteral("top-down BMP: the header says %1 x %2").arg(header->width).arg(header->height);
    if (PixelDataCut(bytes, *header))
        return QStringLiteral("pixel data missing: %1 of %2 rows").arg(*StoredRowCount(bytes, *header)).arg(header->height);
    return {};
}

Surface ReadBmpPicture(const QByteArray& bytes)
{
    const std::optional<PictureHeader> header = LongBmpHeaderOf(bytes);
    if (!header || PixelDataCut(bytes, *header))
        return {};
    return DecodeBmpPixels(bytes);
}

Surface DecodeBmpPixels(const QByteArray& bytes)
{
    std::optional<DibHeader> dib = ReadDibHeader(bytes);
    if (!dib)
        return {};
    DibDecoder decoder(bytes, *dib);
    return decoder.decode() ? decoder.picture() : Surface();
}
