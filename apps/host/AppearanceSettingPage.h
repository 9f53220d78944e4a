#pragma once

#include "host/SettingItemWidgetBase.h"

class QButtonGroup;
class QRadioButton;
class zvLabel;

// The settings window's appearance page: follow the desktop, light or dark. A choice is stored and
// shown at once.
class AppearanceSettingPage : public SettingItemWidgetBase
{
    Q_OBJECT
public:
    explicit AppearanceSettingPage(QWidget* parent = nullptr);

    void RefreshData() override;
    void SaveData() override {}

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();

    zvLabel* m_pTitle = nullptr;
    zvLabel* m_pHint = nullptr;
    QButtonGroup* m_pGroup = nullptr;
    QRadioButton* m_pSystem = nullptr;
    QRadioButton* m_pLight = nullptr;
    QRadioButton* m_pDark = nullptr;
};
