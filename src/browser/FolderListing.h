#pragma once
#include "imaging/PictureFormat.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The list of acceptable pictures of a folder and its division into pages of eighteen.

inline constexpr int kBoxesPerPage = 18;

// Which of the three type-filter buttons of the upper toolbar is pressed; the values are the
// button numbers (and the "Mofloadtype" setting).
enum class TypeFilter { None = 0, All = 1, Bmp = 2, Png = 3 };

// The filter for button number `button` (1, 2 or 3); None for any other number.
TypeFilter TypeFilterFromButton(int button);

// The filter that passes the pictures of one format alone.
TypeFilter TypeFilterOf(PictureFormat format);

// True when an extension, compared exactly (case included), passes the filter:
// All: every format's extensions ("BMP" "bmp" "PNG" "png"); Bmp "BMP" "bmp"; Png "PNG" "png"; None nothing.
bool PassesTypeFilter(const QString& ext, TypeFilter filter);

// The names (no folder) of the acceptable pictures of the folder named by its bytes, as the folder
// stores them, whatever bytes they hold, in listing order: the regular files whose extension
// passes the filter and whose header says 74 x 94 (CheckPictureSize), sorted by name as a file
// manager sorts them (letter case ignored, ties broken by case). An unreadable or missing folder
// gives an empty list.
QList<QByteArray> ListFolderEntries(const QByteArray& folder, TypeFilter filter);

// True when the listing of its folder with both types shown lists the file at `path` (its bytes):
// a regular file (or a link to one) whose extension names a picture format and whose header says
// 74 x 94.
bool IsListedPicture(const QByteArray& path);

// The names' bytes of the folders in `folder` (links to folders too), whatever bytes they hold,
// hidden ones (".name") left out, sorted as a file manager shows them (their text, ShownName):
// letter case ignored, in the user's language's order. Read straight from the folder's listing,
// which for a folder of many files is far cheaper than asking about each entry. An unreadable or
// missing folder gives an empty list.
QList<QByteArray> ListSubfolderNames(const QByteArray& folder);

// The page count for `count` acceptable pictures: floor(count / 18) + 1
// (so 18 pictures make two pages, the second empty).
int PageCount(int count);

// The index of the last box used on page `page` (from 1): 17 for a full page, otherwise
// count - (page - 1) * 18 - 1; -1 when the page uses no box.
int PageSpan(int count, int page);

// The names shown on page `page`: box k shows item (page - 1) * 18 + k, for k = 0 ... PageSpan.
QList<QByteArray> PageNames(const QList<QByteArray>& names, int page);
