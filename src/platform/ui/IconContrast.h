#pragma once
#include <QColor>
#include <QImage>

#include <initializer_list>

// Tool-bar pictures that stay readable on any button face: what a picture's edge needs to stand
// out, measured as a screen reader's guidelines measure text (the WCAG contrast ratio).

// The contrast ratio of two opaque colours, from 1 (the same lightness) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The contrast a picture's edge needs against the face it stands on.
inline constexpr double kReadableContrast = 4.5;

// The colour a pixel of `picture` shows over `face`.
QColor ShownOver(const QImage& picture, int x, int y, const QColor& face);

// Whether the pixel is part of the drawing (at least half opaque) rather than of the face around it.
bool InDrawing(const QImage& picture, int x, int y);

// The picture with a one-pixel outline in `outline` wherever its edge would not stand out
// kReadableContrast : 1 from every one of `faces`: on the pixels around such an edge pixel, or on the
// edge pixel itself where the picture ends there. A picture whose whole edge stands out comes back
// unchanged.
QImage OutlinedForFaces(const QImage& picture, std::initializer_list<QColor> faces, const QColor& outline);
