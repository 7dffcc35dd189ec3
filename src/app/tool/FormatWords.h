#pragma once
#include <QByteArray>

// ravlo-tool's words for the picture formats, taken from their table (PictureFormats()), so that
// the options, the help and the messages name a new format without a word written for it.

// Every format's name joined by `separator`: "bmp|png".
QByteArray FormatNames(const char* separator);
// The formats' names as an English choice, after `first` when given and each after `prefix`:
// "bmp or png", "all, bmp or png", "--to bmp or --to png".
QByteArray FormatNameChoice(const QByteArray& first = {}, const QByteArray& prefix = {});
// The formats' file types joined as English joins a list with `conjunction`: "BMP or PNG",
// "BMP and PNG".
QByteArray FormatTypes(const char* conjunction);
// What each format's save writes, for the help: "a\n.bmp/.BMP as an 8-bit BMP ...; a\n.png/.PNG as
// a PNG", each format's extensions beginning a line.
QByteArray FormatSaveRules();
// Every extension that names a format, dotted, as an English choice: ".bmp, .BMP, .png or .PNG".
QByteArray FormatExtensionChoice();
// Every extension that names a format, dotted, joined by `separator`: ".bmp .BMP .png .PNG".
QByteArray FormatExtensions(const char* separator);
