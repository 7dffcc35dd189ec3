#pragma once
#include "platform/Surface.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

// The companion library of editor primitives. Every call works on 74 x 94 pictures held in Surfaces.
// An object of it holds the library's state: the undo picture and what it knows of each repainted
// picture's background. The editor keeps one (EditorMemory), the browser one for its thumbnails;
// the calls that keep nothing are static. Each call returns 1 when it did its work and 0 when its
// arguments left nothing to do.
class APIravlo {
public:
    // The whole picture (width x height from the top left) becomes the undo picture.
    int16_t E_SETUNDO(const Surface& view, int width, int height);
    // Copies the rectangle left..right x top..bottom of the undo picture, both corners included and
    // limited to the picture, back into the view: (0, 0, 74, 94) restores the whole picture. Nothing
    // happens before the first E_SETUNDO since the editor opened.
    int16_t E_READUNDO(Surface& view, int16_t left, int16_t top, int16_t right, int16_t bottom);
    // Draws the rectangle left..right-1 x top..bottom-1 of the view on the canvas, pixel (x, y) as an
    // m x m block at (x*m, y*m); the rest of the canvas is kept.
    static int16_t E_COPYVIEW(const Surface& view, Surface& canvas, int16_t m, int16_t left, int16_t top,
                              int16_t right, int16_t bottom);
    // Mirrors the picture in place: 1 left-right, 2 top-bottom.
    int16_t E_MAKEHANTEN(Surface& view, int direction, int width, int height);
    // Repaints the picture's background in `color`. The background is what had the top-left pixel's
    // colour when the picture was first repainted: mode 0 all of it, mode 1 only what touches the
    // picture's edge (enclosed areas keep their colour). Repainting again needs no reload; a picture
    // whose whole content was replaced since (Surface::contentStamp) starts afresh.
    int16_t E_SETBACKCOLOR(Surface& picture, ColorRef color, int16_t mode);
    // Draws the width x height saturation/lightness square for the hue of (red, green, blue):
    // column x saturation x/width, row y lightness 1 - y/height.
    static int16_t E_SETPCTCOLORD(Surface& square, int width, int height, int red, int green, int blue);
    // The editor opens: an undo picture of an earlier opening is forgotten.
    int16_t E_INITMASK(const Surface& view, int width, int height);
    // The editor closes: the undo picture is forgotten.
    int16_t E_DSTMASK();

private:
    // What the library knows of a picture's background for its background repaint, per pixel,
    // width*height row-major.
    struct BackgroundRecord {
        std::vector<bool> isBackground; // painted by the last repaint
        ColorRef lastColor;             // the colour the last repaint used
        ColorRef keyColor;              // the background colour the picture came with
        std::vector<bool> hadKeyColor;  // held keyColor at the first repaint and not painted over since
    };
    // A picture's record, noted with the content stamp it holds for (a picture whose whole content
    // was replaced starts afresh).
    struct NotedBackground {
        uint64_t stamp;
        BackgroundRecord record;
    };
    // The undo picture, with the background record it had.
    struct UndoPicture {
        Surface picture;
        std::optional<BackgroundRecord> background;
    };

    // The background record of the picture's content as it is now, or nullptr.
    BackgroundRecord* recordOf(const Surface& picture);
    // What the library knows of the picture's background, started from its top-left pixel when it
    // knows nothing yet (or the bookkeeping belongs to another size).
    BackgroundRecord& backgroundOf(Surface& picture);

    std::unordered_map<const Surface*, NotedBackground> m_backgrounds;
    std::optional<UndoPicture> m_undo; // when one was taken since the editor opened
};
