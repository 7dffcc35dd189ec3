/*
 * Takes a snapshot of the session's environment variables and decides from it alone whether to
 * name Qt's plug-ins.
 */
#include "platform/QtPlatformChoice.h"

#include <QtGlobal>

SessionEnvironment SessionEnvironment::OfThisProcess()
{
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY")};
}

QByteArray ChooseQtPlatform(const SessionEnvironment& environment)
{
    const bool wayland = environment.sessionType == "wayland" || !environment.waylandDisplay.isEmpty();
    // qgetenv gives an empty array for unset and empty variables alike, so an empty
    // QT_QPA_PLATFORM counts as no choice.
    if (!environment.qtPlatform.isEmpty() || !wayland || environment.display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb;wayland");
}
