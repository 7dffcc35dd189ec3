#pragma once

// Every picture the program lists, shows, edits and writes is 74 x 94 pixels.
inline constexpr int kPictureWidth = 74;
inline constexpr int kPictureHeight = 94;
inline constexpr int kPicturePixels = kPictureWidth * kPictureHeight;
