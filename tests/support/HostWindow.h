#pragma once

// A stand-in for the host's main window: the top window pops and dialogs attach to while it lives.

#include "ui_base/window/TopWindowProvider.h"

#include <QTest>
#include <QWidget>

namespace testsupport {

class HostWindow : public QWidget
{
public:
    explicit HostWindow(const QSize& size = QSize(900, 640), bool show = true)
    {
        setObjectName(QStringLiteral("TestHostWindow"));
        resize(size);
        if (show) {
            QWidget::show();
            QVERIFY(QTest::qWaitForWindowExposed(this));
        }
        TopWindowProvider::Set([this]() -> QWidget* { return this; });
    }
    ~HostWindow() override { TopWindowProvider::Set({}); }
};

} // namespace testsupport
