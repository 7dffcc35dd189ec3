#include "companion/APIravlo.h"

#include "imaging/RGB_HSL.h"

#include <algorithm>
#include <utility>

namespace {

// `length` limited to 0..limit.
int clampTo(int length, int limit)
{
    return std::clamp(length, 0, std::max(limit, 0));
}

// The pixels of `candidates` joined to the picture's border through candidates, horizontally and
// vertically.
std::vector<bool> joinedToBorder(const std::vector<bool>& candidates, int width, int height)
{
    std::vector<bool> joined(candidates.size(), false);
    std::vector<std::pair<int, int>> todo;
    const auto visit = [&](int x, int y) {
        const size_t i = size_t(y) * size_t(width) + size_t(x);
        if (x >= 0 && y >= 0 && x < width && y < height && candidates[i] && !joined[i]) {
            joined[i] = true;
            todo.push_back({x, y});
        }
    };
    for (int x = 0; x < width; ++x) {
        visit(x, 0);
        visit(x, height - 1);
    }
    for (int y = 0; y < height; ++y) {
        visit(0, y);
        visit(width - 1, y);
    }
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        visit(x + 1, y);
        visit(x - 1, y);
        visit(x, y + 1);
        visit(x, y - 1);
    }
    return joined;
}

// Mirrors the cells 0..width-1 x 0..height-1 of a grid by swapping pairs: left-right
// (direction 1) or top-bottom (direction 2).
template <class Swap>
void mirror(int direction, int width, int height, Swap swapCells)
{
    if (direction == 1) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width / 2; ++x)
                swapCells(x, y, width - 1 - x, y);
    } else {
        for (int y = 0; y < height / 2; ++y)
            for (int x = 0; x < width; ++x)
                swapCells(x, y, x, height - 1 - y);
    }
}

} // namespace

APIravlo::BackgroundRecord* APIravlo::recordOf(const Surface& picture)
{
    const auto it = m_backgrounds.find(&picture);
    if (it == m_backgrounds.end() || it->second.stamp != picture.contentStamp())
        return nullptr;
    return &it->second.record;
}

APIravlo::BackgroundRecord& APIravlo::backgroundOf(Surface& picture)
{
    const size_t count = size_t(picture.width()) * size_t(picture.height());
    BackgroundRecord* record = recordOf(picture);
    if (!record || record->isBackground.size() != count || record->hadKeyColor.size() != count) {
        const ColorRef key = picture.pixel(0, 0);
        NotedBackground& noted = m_backgrounds[&picture];
        noted = {picture.contentStamp(),
                 BackgroundRecord{std::vector<bool>(count, false), key, key, std::vector<bool>(count, false)}};
        record = &noted.record;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                record->hadKeyColor[size_t(y) * size_t(picture.width()) + size_t(x)] = picture.pixel(x, y) == key;
    }
    return *record;
}

// The undo picture is a copy of the view's top-left width x height pixels (limited to the view),
// with what the library knows of its background when it is the whole view.
int16_t APIravlo::E_SETUNDO(const Surface& view, int width, int height)
{
    const int w = clampTo(width, view.width()), h = clampTo(height, view.height());
    if (w == 0 || h == 0)
        return 0;
    if (w == view.width() && h == view.height()) {
        const BackgroundRecord* background = recordOf(view);
        m_undo = UndoPicture{view, background ? std::optional(*background) : std::nullopt};
    } else {
        m_undo = UndoPicture{view.topLeft(w, h), std::nullopt};
    }
    return 1;
}

// Both corners are included and the rectangle is limited to the picture, so (0, 0, 74, 94) and
// (0, 0, 73, 93) both restore the whole picture. Before any E_SETUNDO since the editor opened
// (E_INITMASK) there is no undo picture and the view is left as it is.
int16_t APIravlo::E_READUNDO(Surface& view, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    if (!m_undo)
        return 0;
    const Surface* undo = &m_undo->picture;
    const int x0 = std::max<int>(left, 0), y0 = std::max<int>(top, 0);
    const int x1 = std::min({int(right), undo->width() - 1, view.width() - 1});
    const int y1 = std::min({int(bottom), undo->height() - 1, view.height() - 1});
    if (x0 > x1 || y0 > y1)
        return 0;
    const bool wholeView = x0 == 0 && y0 == 0 && x1 == view.width() - 1 && y1 == view.height() - 1;
    if (wholeView && undo->width() == view.width() && undo->height() == view.height()) {
        view = *undo; // the background record comes back with the picture
        if (const auto& background = m_undo->background)
            m_backgrounds[&view] = {view.contentStamp(), *background};
        else
            m_backgrounds.erase(&view);
    } else
        view.bitBlt(x0, y0, x1 - x0 + 1, y1 - y0 + 1, undo, x0, y0, Rop::SrcCopy);
    return 1;
}

// Right and bottom are exclusive; the rectangle is limited to the view, the blocks to the canvas.
int16_t APIravlo::E_COPYVIEW(const Surface& view, Surface& canvas, int16_t m, int16_t left, int16_t top,
                             int16_t right, int16_t bottom)
{
    if (m <= 0)
        return 0;
    const int x0 = std::max<int>(left, 0), x1 = std::min<int>(right, view.width());
    const int y0 = std::max<int>(top, 0), y1 = std::min<int>(bottom, view.height());
    if (x0 >= x1 || y0 >= y1)
        return 0;
    canvas.drawMagnified(view, QRect(x0, y0, x1 - x0, y1 - y0), m);
    return 1;
}

// Mirrors the top-left width x height pixels (limited to the view): 1 left-right, 2 top-bottom;
// any other direction does nothing. The background record is mirrored with the pixels.
int16_t APIravlo::E_MAKEHANTEN(Surface& view, int direction, int width, int height)
{
    const int w = clampTo(width, view.width()), h = clampTo(height, view.height());
    if (direction != 1 && direction != 2)
        return 0;
    mirror(direction, w, h, [&view](int x, int y, int mx, int my) {
        const ColorRef c = view.pixel(x, y);
        view.setPixel(x, y, view.pixel(mx, my));
        view.setPixel(mx, my, c);
    });
    if (BackgroundRecord* map = recordOf(view)) {
        const auto at = [&view](int x, int y) { return size_t(y) * size_t(view.width()) + size_t(x); };
        mirror(direction, w, h, [&](int x, int y, int mx, int my) {
            std::vector<bool>::swap(map->isBackground[at(x, y)], map->isBackground[at(mx, my)]);
            std::vector<bool>::swap(map->hadKeyColor[at(x, y)], map->hadKeyColor[at(mx, my)]);
        });
    }
    return 1;
}

// Which pixels are background: the first call on a picture takes the key colour from its
// top-left pixel and notes every pixel of that colour. Mode 0 repaints all of them; mode 1 (any
// nonzero mode) only those joined to the picture's edge through pixels of that colour,
// horizontally or vertically, so areas of the key colour enclosed by the drawing (the white of an
// eye) keep it, or get it back after a mode 0 call. A later call, in either mode, works on the
// noted pixels that still show what the last call left there (the colour it painted, or the key
// colour where it did not paint); a pixel painted over in between no longer counts as background.
int16_t APIravlo::E_SETBACKCOLOR(Surface& picture, ColorRef color, int16_t mode)
{
    if (picture.isNull())
        return 0;
    BackgroundRecord& map = backgroundOf(picture);
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            const ColorRef left = map.isBackground[i] ? map.lastColor : map.keyColor;
            map.hadKeyColor[i] = map.hadKeyColor[i] && picture.pixel(x, y) == left;
        }
    std::vector<bool> background = mode == 0 ? map.hadKeyColor : joinedToBorder(map.hadKeyColor, width, picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            if (background[i])
                picture.setPixel(x, y, color);
            else if (map.isBackground[i] && map.hadKeyColor[i])
                picture.setPixel(x, y, map.keyColor); // enclosed again after a mode 0 repaint
        }
    map.isBackground = std::move(background);
    map.lastColor = color;
    return 1;
}

// Pixel (x, y) is the colour of the hue at saturation x / width and lightness 1 - y / height, by
// the HSL model. A grey has hue -1, which the model turns as the angle -1 degree, so a grey gives
// the square next to red rather than a square of greys. Channels are limited to 0..255.
int16_t APIravlo::E_SETPCTCOLORD(Surface& square, int width, int height, int red, int green, int blue)
{
    if (width <= 0 || height <= 0)
        return 0;
    HSLColor hsl;
    RGBToHSL(ColorRef::rgb(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255)), hsl);
    const int w = clampTo(width, square.width()), h = clampTo(height, square.height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            square.setPixel(x, y, HSLToRGB(HSLColor{hsl.H, double(x) / width, 1.0 - double(y) / height}));
    return 1;
}

// The editor's opening: an undo picture left from an earlier opening is forgotten.
int16_t APIravlo::E_INITMASK(const Surface&, int, int)
{
    m_undo.reset();
    return 1;
}

// The editor's closing: the undo picture is forgotten.
int16_t APIravlo::E_DSTMASK()
{
    m_undo.reset();
    return 1;
}
