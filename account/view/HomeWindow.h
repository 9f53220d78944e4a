#pragma once

#include <QFrame>

class HomeTitleBar;
class IconTextButton;
class LoginWidget;
class UserAgreementAndPrivacyPolicyCheckbox;
class zvVBoxLayout;

// The window shown before anybody is signed in: title bar, login area, and a bottom row with the agreement
// footer and the share-screen and join-meeting shortcuts that work without an account. In embedded-SDK mode
// it stays empty. Destroying it closes the signing-in progress window.
class HomeWindow : public QFrame
{
    Q_OBJECT
public:
    explicit HomeWindow(QWidget* parent = nullptr);
    ~HomeWindow() override;

    HomeTitleBar* GetTitleBar() const { return m_pTitleBar; }
    LoginWidget* GetLoginWidget() const { return m_pLoginWidget; }
    UserAgreementAndPrivacyPolicyCheckbox* GetAgreementBox() const { return m_pAgreementBox; }
    IconTextButton* GetShareButton() const { return m_pShareBtn; }
    IconTextButton* GetJoinButton() const { return m_pJoinBtn; }
    zvVBoxLayout* GetMainLayout() const { return m_pMainLayout; }

public slots:
    void OnShareClicked();
    void OnJoinClicked();
    void OnMeetingStateChanged();

private:
    static void SetButtonState(IconTextButton* button, const QString& state, bool bEnabled);

    zvVBoxLayout* m_pMainLayout = nullptr;
    LoginWidget* m_pLoginWidget = nullptr;
    HomeTitleBar* m_pTitleBar = nullptr;
    UserAgreementAndPrivacyPolicyCheckbox* m_pAgreementBox = nullptr;
    IconTextButton* m_pShareBtn = nullptr;
    IconTextButton* m_pJoinBtn = nullptr;
};
