#pragma once
#include <QRgb>
#include <cstdint>

// The system's colour value, laid out 0x00BBGGRR (red in the low byte).
// Kept apart from Qt's QRgb (0xAARRGGBB): the only conversions are toQRgb/fromQRgb.
struct ColorRef {
    uint32_t value = 0;

    constexpr ColorRef() = default;
    constexpr explicit ColorRef(uint32_t v) : value(v & 0xFFFFFF) {}

    constexpr int red() const { return int(value & 0xFF); }
    constexpr int green() const { return int((value >> 8) & 0xFF); }
    constexpr int blue() const { return int((value >> 16) & 0xFF); }

    constexpr QRgb toQRgb() const { return qRgb(red(), green(), blue()); }
    static constexpr ColorRef fromQRgb(QRgb c) { return rgb(qRed(c), qGreen(c), qBlue(c)); }

    // RGB(r, g, b) = r + 256·g + 65536·b; components are taken modulo 256.
    static constexpr ColorRef rgb(int r, int g, int b)
    {
        return ColorRef(uint32_t(r & 0xFF) | (uint32_t(g & 0xFF) << 8) | (uint32_t(b & 0xFF) << 16));
    }

    friend constexpr bool operator==(ColorRef, ColorRef) = default;
};

inline constexpr ColorRef kBlack{0x000000};
inline constexpr ColorRef kWhite{0xFFFFFF};
