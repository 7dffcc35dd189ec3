#pragma once
#include <QByteArray>

// ravlo-tool's words for the picture formats of the formats' table as its tests expect them,
// written once: a new format is one more word in each.
inline const QByteArray kExpectedNames = "bmp|png";                         // in the usage: "--to bmp|png"
inline const QByteArray kExpectedNameChoice = "bmp or png";                 // "--to must be bmp or png"
inline const QByteArray kExpectedToChoice = "--to bmp or --to png";         // what standard output needs
inline const QByteArray kExpectedDottedNames = ".bmp or .png";              // the files convert reads
inline const QByteArray kExpectedExtensions = ".bmp, .BMP, .png or .PNG";   // the names an output may have
inline const QByteArray kExpectedTypes = "BMP or PNG";                      // standard input's pictures
