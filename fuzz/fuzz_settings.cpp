// The settings parser on any text: a value set reads back as set, also after the text is
// written and read again, which gives the same bytes.
#include "platform/Profile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Profile::ProfileText text(bytes);
    text.setValue(QStringLiteral("MemData"), QStringLiteral("MofPath"), QStringLiteral("/set value"));
    if (text.value(QStringLiteral("MemData"), QStringLiteral("MofPath"), QString()) != QLatin1String("/set value"))
        std::abort();
    const Profile::ProfileText again(text.bytes());
    if (again.value(QStringLiteral("MemData"), QStringLiteral("MofPath"), QString()) != QLatin1String("/set value")
        || again.bytes() != text.bytes())
        std::abort();
    return 0;
}
