#include "shell/ui/Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

QFont gothicFont(double pointSize, bool bold, bool italic)
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("VL PGothic"),
                      QStringLiteral("Droid Sans Fallback"), QStringLiteral("Sans Serif")});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

FontWarmUp::FontWarmUp()
    : m_thread([] {
          // The font database is made thread-safe by Qt; a font's metrics may be taken in any thread.
          QFontDatabase::families();
          QFontMetrics(gothicFont(8.25)).horizontalAdvance(QStringLiteral("ツール透明度"));
      })
{
}

FontWarmUp::~FontWarmUp()
{
    m_thread.join();
}
