#pragma once
#include "platform/Surface.h"

#include <string>
#include <vector>

constexpr int kWidth = 74;
constexpr int kHeight = 94;

// Pictures of one kind users keep.
struct PictureKind {
    std::string name;
    std::vector<Surface> pictures;
};

// Ten pictures of each of nine kinds, the same in every run: drawn figures in full colour
// (smooth, with grain, with noise in every channel), plain and noisy gradients, figures reduced
// to 256, 64 and 16 colours by the editor's reduction, and flat drawings of 2 to 16 colours.
// The first five kinds are the full-colour ones.
std::vector<PictureKind> PictureKinds();
constexpr size_t kFullColourKinds = 5;
