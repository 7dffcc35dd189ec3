/*
 * Puts a proxy before a base style that answers two requests itself, the toolbar's extension arrow
 * and the frame of a plain Fusion group box, and passes the others on. Both pictures come from
 * Qt's own resources through ReadPngFile at their first use. They are then kept in mutable
 * members, because the style methods that fill them are const.
 */
#include "shell/ui/ApplicationStyle.h"

#include "platform/ui/PngFile.h"

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>
#include <qdrawutil.h>

namespace {

class ApplicationStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        // The arrow of a right-to-left layout is left to the base style.
        if (icon != SP_ToolBarHorizontalExtensionButton || QGuiApplication::isRightToLeft())
            return QProxyStyle::standardIcon(icon, option, widget);
        if (extensionArrow.isNull())
            for (int width : {8, 16, 32})
                extensionArrow.addPixmap(QPixmap::fromImage(ReadPngFile(
                    QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png").arg(width))));
        return extensionArrow;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameGroupBox && isFusionsPlainGroupBox(widget))
            drawFusionGroupBoxFrame(option->rect, painter);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    // A group box without a title or a check box, which Fusion frames from its PNG file read by a
    // reader that probes every picture format plug-in first.
    bool isFusionsPlainGroupBox(const QWidget* widget) const
    {
        // The cast gives null for a null widget or one of another class, which sends the frame to
        // the base style.
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        return box && box->title().isEmpty() && !box->isCheckable()
            && baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
    }

    // Fusion's frame: its picture's edges stretched round the rectangle, a few pixels below its top.
    void drawFusionGroupBoxFrame(const QRect& rect, QPainter* painter) const
    {
        constexpr int kFusionFrameTop = 3;
        if (groupBoxFrame.isNull())
            groupBoxFrame = QPixmap::fromImage(
                ReadPngFile(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png")));
        // The 6-pixel margins keep the corners unstretched. A rectangle 100 high at y 0 is framed
        // from y 3, 97 high.
        qDrawBorderPixmap(painter, rect.adjusted(0, kFusionFrameTop, 0, 0), QMargins(6, 6, 6, 6), groupBoxFrame);
    }

    mutable QIcon extensionArrow;
    mutable QPixmap groupBoxFrame;
};

} // namespace

QStyle* ProgramStyle(QStyle* base)
{
    return new ApplicationStyle(base);
}

void UseApplicationStyle()
{
    // The proxy becomes the old style's parent, so setStyle, which deletes a former style only
    // while the application is its parent, leaves it alive.
    QApplication::setStyle(ProgramStyle(QApplication::style()));
}
