#pragma once
#include <QString>
#include <optional>

enum class PictureFormat { Bmp, Png };

// The format an extension names, compared exactly: "BMP"/"bmp", "PNG"/"png"; none for any other.
std::optional<PictureFormat> PictureFormatOf(const QString& extension);
