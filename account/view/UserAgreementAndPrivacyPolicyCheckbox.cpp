/*
 * Builds the agreement footer as a centred row of two labels and two link buttons, and forwards
 * the link clicks to the Account singleton. It keeps its own visibility in step with the region
 * setting, the sign-in state and the stored agreement. SlotCheckShowStatus runs once at
 * construction and again whenever the agreement setting changes or a logout completes.
 */
#include "view/UserAgreementAndPrivacyPolicyCheckbox.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AgreePrivacyPolicyHelper.h"

#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/region/RegionConfig.h"
#include "ui_base/translate/TrKey.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"

UserAgreementAndPrivacyPolicyCheckbox::UserAgreementAndPrivacyPolicyCheckbox(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("BottomTextBar"));

    auto* pLayout = new zvHBoxLayout(this);
    auto* pAgreeLabel = new zvLabel(this, QStringLiteral("BottomTextLabel"));
    //: Footer of the home window, followed by the links "User Agreement", "and", "Privacy Policy".
    pAgreeLabel->setText(ZV_TRKEY("account", "I agree to the"));
    m_pUserAgreementBtn = new zvPushButton(ZV_TRKEY("common", "User Agreement"), this, QStringLiteral("BottomTextBtn"));
    // Reachable with Tab for keyboard users; a click does not move the focus away from the form.
    m_pUserAgreementBtn->setFocusPolicy(Qt::TabFocus);
    auto* pAndLabel = new zvLabel(this, QStringLiteral("BottomTextLabel"));
    pAndLabel->setText(ZV_TRKEY("common", "And"));
    m_pPrivacyPolicyBtn = new zvPushButton(ZV_TRKEY("common", "Privacy Policy"), this, QStringLiteral("BottomTextBtn"));
    m_pPrivacyPolicyBtn->setFocusPolicy(Qt::TabFocus);

    // The stretches on both ends centre the row in the footer.
    pLayout->addStretch();
    pLayout->addWidget(pAgreeLabel);
    pLayout->addWidget(m_pUserAgreementBtn);
    pLayout->addWidget(pAndLabel);
    pLayout->addWidget(m_pPrivacyPolicyBtn);
    // A fixed gap after the last link, with nothing to balance it on the left, so the row sits
    // slightly left of the exact centre.
    pLayout->AddHSpecing(16, QStringLiteral("pH16Space"));
    pLayout->addStretch();

    Account* pAccount = Account::GetInstance();
    // The footer only forwards the clicks; what a document link opens is up to the Account slots.
    connect(m_pUserAgreementBtn, &QPushButton::clicked, pAccount, &Account::SlotUserAgreementClicked);
    connect(m_pPrivacyPolicyBtn, &QPushButton::clicked, pAccount, &Account::SlotPrivacyPolicyClicked);
    // Only the agreement-setting change and the logout re-evaluate visibility after construction;
    // any other change in state is not seen until one of them fires.
    connect(AgreePrivacyPolicyHelper::GetInstance(), &AgreePrivacyPolicyHelper::signalAgreePrivacyPolicySettingChanged,
            this, &UserAgreementAndPrivacyPolicyCheckbox::SlotCheckShowStatus);
    connect(AccountLoginHelper::GetInstance(), &AccountLoginHelper::SignalLogoutDone, this,
            &UserAgreementAndPrivacyPolicyCheckbox::SlotCheckShowStatus);
    // The connections above only report later changes, so the starting state is worked out here
    // once.
    SlotCheckShowStatus();
}

void UserAgreementAndPrivacyPolicyCheckbox::SlotCheckShowStatus()
{
    // The region entry for the login view must name agreement_policy, or the footer never shows in
    // that region.
    const bool bOffered = modRegionConfig_GetRegionByName(QStringLiteral("account.view.login.view"))
                              .contains(QStringLiteral("agreement_policy"));
    // All three conditions must hold. A signed-in user never sees the footer even where the region
    // offers it, and neither does a user who has not yet agreed.
    const bool bShow = bOffered && !AccountLoginHelper::GetInstance()->IsLogged()
                       && AgreePrivacyPolicyHelper::GetInstance()->HasAgreePrivacyPolicy();
    setVisible(bShow);
}
