#pragma once
#include <cstdint>

// The system's colour value, laid out 0x00BBGGRR (red in the low byte).
// Kept apart from Qt's QRgb (0xAARRGGBB, a 32-bit value): the only conversions are toQRgb/fromQRgb.
struct ColorRef {
    uint32_t value = 0;

    constexpr ColorRef() = default;
    constexpr explicit ColorRef(uint32_t v) : value(v & 0xFFFFFF) {}

    constexpr int red() const { return int(value & 0xFF); }
    constexpr int green() const { return int((value >> 8) & 0xFF); }
    constexpr int blue() const { return int((value >> 16) & 0xFF); }

    // Opaque: 0xFF in the alpha byte.
    constexpr uint32_t toQRgb() const { return 0xFF000000u | uint32_t(red()) << 16 | uint32_t(green()) << 8 | uint32_t(blue()); }
    static constexpr ColorRef fromQRgb(uint32_t c) { return rgb(int(c >> 16), int(c >> 8), int(c)); }

    // RGB(r, g, b) = r + 256·g + 65536·b; components are taken modulo 256.
    static constexpr ColorRef rgb(int r, int g, int b)
    {
        return ColorRef(uint32_t(r & 0xFF) | (uint32_t(g & 0xFF) << 8) | (uint32_t(b & 0xFF) << 16));
    }

    friend constexpr bool operator==(ColorRef, ColorRef) = default;
};

inline constexpr ColorRef kBlack{0x000000};
inline constexpr ColorRef kWhite{0xFFFFFF};
