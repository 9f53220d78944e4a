#pragma once

#include "host/SettingItemWidgetBase.h"

class zvLabel;

// The host's network page of the settings window (proxy and server addresses).
class NetworkSettingPage : public SettingItemWidgetBase
{
    Q_OBJECT
public:
    explicit NetworkSettingPage(QWidget* parent = nullptr);

private:
    zvLabel* m_pTitle = nullptr;
    zvLabel* m_pHint = nullptr;
};
