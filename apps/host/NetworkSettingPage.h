#pragma once

#include "host/SettingItemWidgetBase.h"

class QButtonGroup;
class QRadioButton;
class zvLabel;
class zvLineEdit;
class zvPushButton;

// The host's network page of the settings window: no proxy, an HTTP or a SOCKS5 proxy with host, port
// and an optional user and password. Host and port are checked as they are typed; Save stores the proxy
// (the password sealed) and hands it to the login engine, so that it holds from the next sign-in on.
class NetworkSettingPage : public SettingItemWidgetBase
{
    Q_OBJECT
public:
    explicit NetworkSettingPage(QWidget* parent = nullptr);

    void RefreshData() override;
    void SaveData() override;

signals:
    void SignalSaved();

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();
    void OnTypeChanged();
    // Marks the fields and enables Save; true when the page can be saved.
    bool Validate();
    void Save();
    int CurrentType() const;

    zvLabel* m_pTitle = nullptr;
    zvLabel* m_pHint = nullptr;
    zvLabel* m_pTypeLabel = nullptr;
    QButtonGroup* m_pTypeGroup = nullptr;
    QRadioButton* m_pNone = nullptr;
    QRadioButton* m_pHttp = nullptr;
    QRadioButton* m_pSocks = nullptr;
    zvLabel* m_pHostLabel = nullptr;
    zvLineEdit* m_pHostEdit = nullptr;
    zvLabel* m_pPortLabel = nullptr;
    zvLineEdit* m_pPortEdit = nullptr;
    zvLabel* m_pAddressError = nullptr;
    zvLabel* m_pUserLabel = nullptr;
    zvLineEdit* m_pUserEdit = nullptr;
    zvLabel* m_pPasswordLabel = nullptr;
    zvLineEdit* m_pPasswordEdit = nullptr;
    zvPushButton* m_pSaveBtn = nullptr;
    zvLabel* m_pSavedTip = nullptr;
    bool m_bDirty = false;
};
