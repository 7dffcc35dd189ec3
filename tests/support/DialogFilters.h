#pragma once
#include <QString>

// The file types of the save and copy dialogs as a Japanese session shows them, written once.
inline const QString kBmpDialogFilter = QStringLiteral("DIBビットマップ (*.bmp)|*.bmp");
inline const QString kPngDialogFilter = QStringLiteral("png (*.png)|*.png");
// The save-as dialogs' types: BMP 1, PNG 2.
inline const QString kSaveDialogFilter = kBmpDialogFilter + QLatin1Char('|') + kPngDialogFilter;
