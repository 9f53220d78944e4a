// A message of the robot-check page. Input: the loaded address, a newline, the address of the page that
// posted, a newline, the message. The origin rule decides whether the message counts; the message parser
// reads it either way.
#include "FuzzSupport.h"

#include "windows/RobotCheckMessage.h"
#include "zv_browser/PageOrigin.h"

#include <QUrl>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> parts = SplitInput(InputBytes(data, size), 3);
    const QUrl loaded = PageOrigin::LoadableUrl(parts.at(0).toStdString());
    const QUrl current(QString::fromUtf8(parts.at(1)));
    const QString message = QString::fromUtf8(parts.at(2));
    const bool bAccepted = PageOrigin::AcceptsMessage(loaded, current, message);
    // Same origin is symmetric and an accepted message always comes from the loaded page's origin.
    if (PageOrigin::SameOrigin(loaded, current) != PageOrigin::SameOrigin(current, loaded) && current.isValid()
        && !current.host().isEmpty())
        __builtin_trap();
    if (bAccepted && !PageOrigin::SameOrigin(loaded, current))
        __builtin_trap();
    PageOrigin::OriginText(current);
    const RobotCheckMessage parsed = RobotCheckMessage::Parse(message);
    if (parsed.status != RobotCheckMessage::Ok && !parsed.strData.isEmpty())
        __builtin_trap();
    return 0;
}
