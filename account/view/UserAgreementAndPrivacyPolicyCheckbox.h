#pragma once

#include <QFrame>

class zvPushButton;

// Footer line of the home window: "I agree to the User Agreement and Privacy Policy", the two documents
// as links. Shown only where the region offers it, while nobody is signed in and once the policy has been
// agreed (the agreement itself is collected by the privacy dialog).
class UserAgreementAndPrivacyPolicyCheckbox : public QFrame
{
    Q_OBJECT
public:
    explicit UserAgreementAndPrivacyPolicyCheckbox(QWidget* parent = nullptr);

    zvPushButton* UserAgreementButton() const { return m_pUserAgreementBtn; }
    zvPushButton* PrivacyPolicyButton() const { return m_pPrivacyPolicyBtn; }

public slots:
    void SlotCheckShowStatus();

private:
    zvPushButton* m_pUserAgreementBtn = nullptr;
    zvPushButton* m_pPrivacyPolicyBtn = nullptr;
};
