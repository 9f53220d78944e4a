#pragma once

#include <QFrame>
#include <QString>

class LineEdit;
class RememberedSignIn;
class SafePasswordEdit;
class zvLabel;
class zvPushButton;

// Sign-in with an enterprise account once the enterprise is known, or single sign-on in the browser when
// the enterprise uses it. A remembered single sign-on fills the account and a mask for its saved sign-in.
class EnterpriseAuthLoginWidget : public QFrame
{
    Q_OBJECT
public:
    explicit EnterpriseAuthLoginWidget(QWidget* parent = nullptr);

    // Empties the fields and fills them again from the saved single sign-on of the current enterprise.
    void ReloadAccount();
    QString TitleText() const { return m_strTitleText; }

signals:
    void ReturnLogin();

public slots:
    void OnQueryThirdPartyAuthInfoFinished(int nCode);
    void OnHistoryChange();
    void OnHistoryReloaded();
    void OnSignIn();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RefreshSignInButton();
    void RefreshTitle();

    zvPushButton* m_pBackBtn = nullptr;
    zvLabel* m_pTitleLbl = nullptr;
    zvLabel* m_pTipLbl = nullptr;
    LineEdit* m_pAccountEdit = nullptr;
    SafePasswordEdit* m_pPasswordEdit = nullptr;
    zvPushButton* m_pLoginBtn = nullptr;
    zvPushButton* m_pForgetPasswordBtn = nullptr;
    QString m_strTitleText;
    // The user typed into the page since it was last filled: a history reload keeps what is there.
    bool m_bEdited = false;
    // The saved single sign-on the mask stands for (its user name, the enterprise domain).
    RememberedSignIn* m_pRemembered = nullptr;
};
