#include "shell/ui/ApplicationStyle.h"

#include "platform/ui/PngFile.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QProxyStyle>

namespace {

class ApplicationStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (icon != SP_ToolBarHorizontalExtensionButton || QGuiApplication::isRightToLeft())
            return QProxyStyle::standardIcon(icon, option, widget);
        if (extensionArrow.isNull())
            for (int width : {8, 16, 32})
                extensionArrow.addPixmap(QPixmap::fromImage(ReadPngFile(
                    QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png").arg(width))));
        return extensionArrow;
    }

private:
    mutable QIcon extensionArrow;
};

} // namespace

void UseApplicationStyle()
{
    QApplication::setStyle(new ApplicationStyle(QApplication::style()));
}
