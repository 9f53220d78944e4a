#pragma once

#include "view/LoginPageBase.h"

class CJugderUpdate;
class IconTextButton;
class LineEdit;
class zvLabel;
class zvPushButton;

// The enterprise way in: the user names the enterprise by its domain prefix or, in e-mail mode, by an
// enterprise e-mail address; the engine then fetches the enterprise's sign-on information.
class CloudDomainLoginPage : public LoginPageBase
{
    Q_OBJECT
public:
    explicit CloudDomainLoginPage(QWidget* parent = nullptr);

    void OnPageActivated() override;
    void FocusFirstField() override;
    bool HasUserInput() const override { return m_bEdited; }
    bool IsDomainKnown() const { return m_bDomainKnown; }

    void RefreshEnterpriseEdit();

public slots:
    void SlotOnDispatcherHostChanged() override;
    void SlotRefreshHistoryRecord() override;
    void SlotInputEnterpriseOkBtnClicked();
    void SlotSwitchWay();

private:
    void PrefillFromHistory();
    void RefreshNextButton();

    zvLabel* m_pTitleLbl = nullptr;
    zvLabel* m_pTipLbl = nullptr;
    LineEdit* m_pInputEnterpriseEdit = nullptr;
    zvLabel* m_pEnterpriseDomainLbl = nullptr;
    zvPushButton* m_pNextBtn = nullptr;
    IconTextButton* m_pSwitchWayBtn = nullptr;
    bool m_bDomainKnown = true;
    // The field was typed into, or emptied by switching the way, since the page was made or the last sign-in;
    // the history then leaves it alone.
    bool m_bEdited = false;
    CJugderUpdate* m_pJudge = nullptr;
};
