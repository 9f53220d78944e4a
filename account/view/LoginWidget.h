#pragma once

#include "ui_base/widget/BroadcastTip.h"

#include <QFrame>
#include <QPointer>
#include <QString>

class AccountSelectionWidget;
class BindAccountWidget;

class CloudLoginWidget;
class CloudMovieLabel;
class EnterpriseAuthLoginWidget;
class LoginTwoFactorWidget;
class SetPasswordPage;
class zvStackedLayout;

// The login area of the home window. Left: the broadcast banner and the guide animation. Right: a stack of
// whole pages (cloud login, enterprise sign-on, enterprise selection, second factor, binding, new
// password), of which the login engine's and the window manager's signals decide the one on top.
class LoginWidget : public QFrame
{
    Q_OBJECT
public:
    explicit LoginWidget(QWidget* parent = nullptr);

    // Connects the engine's and the other modules' signals, updates the banner and shows the cloud login page.
    void Init();

    zvStackedLayout* GetPageStack() const { return m_pStackedLayout; }
    QWidget* CurrentPage() const;
    BroadcastTip* GetBanner() const { return m_pBroadcastTip; }
    CloudMovieLabel* GetMovieLabel() const { return m_pMovieLabel; }
    CloudLoginWidget* GetCloudLoginWidget() const { return m_pCloudLoginWidget; }
    // The pages after the cloud login page are made when first asked for: a plain sign-in never needs them.
    EnterpriseAuthLoginWidget* GetEnterprisePage();
    AccountSelectionWidget* GetSelectionPage();
    LoginTwoFactorWidget* GetTwoFactorPage();
    BindAccountWidget* GetBindPage();
    SetPasswordPage* GetSetPasswordPage();
    bool IsBannerClosed() const { return m_bBannerClosed; }

public slots:
    void AccountLoaded();
    void OnQueryTenantModeFinished();
    void OnQueryThirdPartyAuthInfoFinished(int nCode);
    void ShowCloudLoginWidget();
    void ShowEnterpriseAuthLoginWidget();
    void ShowBindAccountWidget();
    void ShowSetPasswordPage();
    void ShowLoginTwoFactorWidget();
    void OnNeedVerify();
    void OnDispatcherHostChanged();
    void OnReturnLogin();
    void OnPrivacySettingChanged();
    void UpdateBroadcastTip();
    void OnBroadcastTipClosed();

protected:
    void customEvent(QEvent* event) override;

private:
    void SetCurrentPage(QWidget* page);
    void ShowBanner(const QString& text, const QString& url);
    template <class Page>
    Page* MadePage(Page*& page);

    zvStackedLayout* m_pStackedLayout = nullptr;
    QFrame* m_pRightFrame = nullptr;
    QPointer<BroadcastTip> m_pBroadcastTip;
    bool m_bBannerClosed = false;
    bool m_bInited = false;
    // Id of the message the banner holds, stored when the user closes it.
    QString m_strBannerMsgId;
    CloudMovieLabel* m_pMovieLabel = nullptr;
    EnterpriseAuthLoginWidget* m_pEnterpriseAuthLoginWidget = nullptr;
    CloudLoginWidget* m_pCloudLoginWidget = nullptr;
    AccountSelectionWidget* m_pAccountSelectionWidget = nullptr;
    LoginTwoFactorWidget* m_pLoginTwoFactorWidget = nullptr;
    BindAccountWidget* m_pBindAccountWidget = nullptr;
    SetPasswordPage* m_pSetPasswordPage = nullptr;
};
