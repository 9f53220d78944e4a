#pragma once

#include <QByteArray>

// One line naming the platform settings a running Qt program started with, so that a start-up comparison
// can show both programs ran alike: "platform-settings platform=xcb gl-integration=none ...". Also built
// into the benchmark's minimal window.
class PlatformSettingsReport
{
public:
    static QByteArray Line();
};
