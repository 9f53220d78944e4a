#pragma once

#include "ui_base/dialog/RoundShadowSimpleDialog.h"

class zvCheckBox;
class zvLabel;
class zvLineEdit;
class zvPushButton;
class zvWidget;

// Turns the service's cloud acceleration on or off and sets the enterprise domain it applies to. Reads the
// current values from the SDK when built; OK (button, Return or Enter) stores both at once and closes. A
// switched-on acceleration needs a domain. Deletes itself when closed.
class CloudAccelerateSettingDialog : public RoundShadowSimpleDialog
{
    Q_OBJECT
public:
    explicit CloudAccelerateSettingDialog(QWidget* parent = nullptr);

    zvCheckBox* GetSwitch() const { return m_pSwitch; }
    zvLineEdit* GetDomainEdit() const { return m_pDomainEdit; }
    zvPushButton* GetOkButton() const { return m_pOkBtn; }

public slots:
    void SlotOk();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void UpdateState();

private:
    zvCheckBox* m_pSwitch = nullptr;
    zvWidget* m_pAddressPanel = nullptr;
    zvLineEdit* m_pDomainEdit = nullptr;
    zvLabel* m_pTipLbl = nullptr;
    zvPushButton* m_pOkBtn = nullptr;
    zvPushButton* m_pCancelBtn = nullptr;
};
