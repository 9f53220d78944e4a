/*
 * A no-op getter that returns an invalid QVariant, and a setter that ignores its value.
 */
#include "host/SettingPluginBase.h"

QVariant doNothing()
{
    return {};
}

void setNothing(const QVariant&) {}
