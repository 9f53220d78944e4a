#pragma once

#include "ui_base/dialog/MessageDialog.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <string>

class CBrowserViewBase;
class QFrame;
class zvPushButton;

// The human check the service demands before it sends an SMS or second-factor code. The check page runs in
// an embedded browser view; its result message makes the login engine send the code with the result
// attached, and the engine's answer (SignalSendMachineVerifyCode) goes back to the page as
// {"sno": n, "data": {"verifyResult": r}}. A result of 1 ends the check: SignalCloseModal asks the window
// manager to close the dialog, which then deletes itself. GUI thread only.
class RobotCheckDialog : public MessageDialog
{
    Q_OBJECT
public:
    // Usage types: who asked for the check, and so which code is sent.
    enum Usage { PhoneLogin = 0, SetPassword = 1, BindAccount = 2, TwoFactor = 3 };
    // Check providers, from "account.machine_verify_type".
    enum CheckProvider { ProviderAli = 0, ProviderGoogle = 1 };

    RobotCheckDialog(QString countryCode, QString phoneNumber, int usageType, QWidget* parent);

    int Provider() const { return m_nProvider; }
    int UsageType() const { return m_nUsageType; }
    int Sno() const { return m_nSno; }
    CBrowserViewBase* GetBrowserView() const;
    zvPushButton* GetCancelButton() const { return m_pCancelBtn; }
    zvPushButton* GetReloadButton() const { return m_pReloadBtn; }

    // The page's rectangle for a provider: x, y, width, height.
    static QRect ProviderRect(int provider);
    static QString ProviderRegion(int provider);

signals:
    void SignalCloseModal();

public slots:
    void SlotWebMessageGet(const QString& message);
    void SlotSendMachineVerifyCode(int nRes);
    void SlotReload();
    void SlotCancel();

private:
    static std::string PageUrl();
    void LoadPage();

    QString m_strCountryCode;
    QString m_strPhoneNumber;
    int m_nUsageType;
    int m_nProvider;
    int m_nSno = 0;
    QPointer<CBrowserViewBase> m_pBrowserView;
    QFrame* m_pWebViewFrame = nullptr;
    zvPushButton* m_pCancelBtn = nullptr;
    zvPushButton* m_pReloadBtn = nullptr;
};
