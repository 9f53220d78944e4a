#pragma once

#include "view/LoginPageBase.h"

#include <QPixmap>

class AutoLoginCheckBox;
class BusyIndicator;
class QFrame;
class QTimer;
class zvLabel;
class zvPushButton;
class zvStackedLayout;

// Sign-in by scanning a QR code with WeChat. The engine runs the scan; the page asks for codes, shows
// them and shows the scan's state as overlays on the code.
class CloudWechatLoginPage : public LoginPageBase
{
    Q_OBJECT
public:
    enum PanelState { StateInitial, StateCodeShown, StateScanned, StateExpired, StateReloading };

    explicit CloudWechatLoginPage(QWidget* parent = nullptr);

    void OnPageActivated() override;
    void OnPageDeactivated() override;

    PanelState State() const { return m_eState; }
    // How long a reload waits for the service's new code before the refresh overlay comes back.
    static constexpr int kReloadWaitMs = 15000;
    void SetReloadWait(int ms);
    // The code label's current image.
    QPixmap CodePixmap() const;

public slots:
    void SlotShowCode(QString stUrlData);
    void SlotScanned();
    void SlotScannedExpired();
    void SlotReload();
    void SlotLoginFailed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetState(PanelState state);
    // A code on show that the engine no longer keeps open cannot be scanned any more.
    void ExpireClosedCode();
    void OnReloadTimeout();
    // Draws m_strCodeText for the label's size and pixel ratio; false when it cannot be encoded.
    bool DrawCode();

    QFrame* m_pContentFrame = nullptr;
    zvStackedLayout* m_pContentLayout = nullptr;
    zvLabel* m_pDefaultCodeLbl = nullptr;
    zvLabel* m_pCodeLabel = nullptr;
    QFrame* m_pRefreshFrame = nullptr;
    zvPushButton* m_pRefreshIcon = nullptr;
    QFrame* m_pWaitConfirmFrame = nullptr;
    QFrame* m_pProgressFrame = nullptr;
    BusyIndicator* m_pProgress = nullptr;
    zvLabel* m_pScanTitleLbl = nullptr;
    AutoLoginCheckBox* m_pAutoLoginCheckBox = nullptr;
    QTimer* m_pReloadTimer = nullptr;
    PanelState m_eState = StateInitial;
    QString m_strCodeText;    // what the shown code says, to draw it again for another pixel ratio
};
