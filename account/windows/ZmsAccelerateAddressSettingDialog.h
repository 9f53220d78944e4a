#pragma once

#include "ui_base/dialog/RoundShadowSimpleDialog.h"

#include <QString>

class zvLineEdit;
class zvVBoxLayout;
class zvPushButton;

// Sets the cloud acceleration server (address and port) and the proxy server (address and port). The
// server is shown without its scheme; OK (button, Return or Enter) puts the configured scheme back unless
// one was typed, stores everything at once and closes; an address that cannot be read is refused with a
// toast and nothing is stored. Deletes itself when closed.
class ZmsAccelerateAddressSettingDialog : public RoundShadowSimpleDialog
{
    Q_OBJECT
public:
    explicit ZmsAccelerateAddressSettingDialog(QWidget* parent = nullptr);

    // "general.service_cloud_scheme", "https" when not configured.
    static QString CloudScheme();
    // Server text as stored by the SDK -> address and port as shown (port empty when there is none).
    static void SplitServer(const QString& server, const QString& scheme, QString* address, QString* port);
    // Address and port as typed -> server text to store; empty with *pOk false when the address is none.
    static QString JoinServer(const QString& address, const QString& port, const QString& scheme,
                              bool* pOk = nullptr);

    zvLineEdit* GetServerEdit() const { return m_pServerEdit; }
    zvLineEdit* GetServerPortEdit() const { return m_pServerPortEdit; }
    zvLineEdit* GetProxyEdit() const { return m_pProxyEdit; }
    zvLineEdit* GetProxyPortEdit() const { return m_pProxyPortEdit; }

public slots:
    void SlotOk();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A labelled row of an address edit and its port edit.
    void AddAddressBlock(zvVBoxLayout* parentLayout, const QString& labelKey, zvLineEdit** addressEdit,
                         zvLineEdit** portEdit);

    zvLineEdit* m_pServerEdit = nullptr;
    zvLineEdit* m_pServerPortEdit = nullptr;
    zvLineEdit* m_pProxyEdit = nullptr;
    zvLineEdit* m_pProxyPortEdit = nullptr;
    zvPushButton* m_pOkBtn = nullptr;
    zvPushButton* m_pCancelBtn = nullptr;
};
