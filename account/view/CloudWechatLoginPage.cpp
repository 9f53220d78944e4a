/*
 * Shows a WeChat sign-in QR code and the scan's progress as overlays stacked on a fixed-size
 * square. AccountLoginHelper delivers codes and scan events to the slots, and every visual change
 * goes through SetState, which sets the visibility of five panels and the layer order of the
 * overlays. A reload asks the helper for a new code and starts a single-shot timer; a code
 * arriving in time replaces the progress overlay, and otherwise the timeout brings back the
 * refresh overlay. The code text is kept so that DrawCode can render it again when the label's
 * pixel ratio changes, and a code the engine has closed is turned into the expired state when the
 * page is shown or sign-in fails.
 */
#include "view/CloudWechatLoginPage.h"

#include "login/AccountLoginHelper.h"
#include "ui_base/translate/TrKey.h"
#include "view/AutoLoginCheckBox.h"
#include "view/LoginPageLayout.h"

#include "ui_base/dialog/BusyIndicator.h"
#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvStackedLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/qrcode/QRCodeRenderer.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvPushButton.h"
#include "vorn/login_scan_controller.h"

#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

namespace {
const char kTag[] = "CloudWechatLoginPage";
const int kCodeSize = 180;

// Creates a centred, word-wrapped label; an empty key leaves the text unset, so the label can
// carry just a style-sheet picture.
zvLabel* CenteredLabel(QWidget* parent, const QString& name, const QString& key)
{
    auto* label = new zvLabel(parent, name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    if (!key.isEmpty())
        label->setText(key);
    return label;
}
} // namespace

CloudWechatLoginPage::CloudWechatLoginPage(QWidget* parent) : LoginPageBase(parent)
{
    setObjectName(QStringLiteral("CloudWechatLoginPage"));
    auto* layout = LoginPageLayout::Column(this);

    auto* titleFrame = new QFrame(this);
    titleFrame->setObjectName(QStringLiteral("TitleTextFrame"));
    auto* titleLayout = new zvHBoxLayout(titleFrame);
    // On the column's left edge like every page's title, however centred the code below it is.
    m_pScanTitleLbl = new zvLabel(titleFrame, QStringLiteral("ScanTitleLbl"));
    //: Title above the QR code.
    m_pScanTitleLbl->setText(ZV_TRKEY("account", "Please use WeChat to scan the QR code to log in"));
    LoginPageLayout::Title(m_pScanTitleLbl);
    titleLayout->addWidget(m_pScanTitleLbl);
    layout->addWidget(titleFrame);
    layout->AddVSpecing(QStringLiteral("pV16Space"));

    m_pContentFrame = new QFrame(this);
    m_pContentFrame->setObjectName(QStringLiteral("ContentFrame"));
    // The square is fixed at kCodeSize, so DrawCode's target matches it once the label is laid
    // out.
    m_pContentFrame->setFixedSize(kCodeSize, kCodeSize);
    // StackAll keeps every panel drawable at once; SetState alone decides which are shown.
    m_pContentLayout = new zvStackedLayout(m_pContentFrame, QStackedLayout::StackAll);

    m_pDefaultCodeLbl = CenteredLabel(m_pContentFrame, QStringLiteral("DefaultCodeLbl"), QString());
    m_pCodeLabel = CenteredLabel(m_pContentFrame, QStringLiteral("CodeLabel"), QString());

    m_pRefreshFrame = new QFrame(m_pContentFrame);
    m_pRefreshFrame->setObjectName(QStringLiteral("RefreshFrame"));
    m_pRefreshFrame->setCursor(Qt::PointingHandCursor);
    auto* refreshLayout = new zvVBoxLayout(m_pRefreshFrame);
    refreshLayout->AddVSpecing(QStringLiteral("pV70Space"));
    m_pRefreshIcon = new zvPushButton(m_pRefreshFrame, QStringLiteral("RefreshIcon"));
    m_pRefreshIcon->setFocusPolicy(Qt::NoFocus);
    m_pRefreshIcon->setToolTip(ZV_TRKEY("account", "Refresh QR code"));
    refreshLayout->addWidget(m_pRefreshIcon, 0, Qt::AlignHCenter);
    refreshLayout->AddVSpecing(QStringLiteral("pV16Space"));
    refreshLayout->addWidget(
        //: Overlay on an expired QR code.
        CenteredLabel(m_pRefreshFrame, QStringLiteral("RefreshTextLbl"), ZV_TRKEY("account", "Refresh QR code")));
    refreshLayout->addStretch();
    // The refresh frame's filter turns a left click anywhere on it into a reload; the code label's
    // filter redraws the code for a new pixel ratio.
    m_pRefreshFrame->installEventFilter(this);
    m_pCodeLabel->installEventFilter(this);

    m_pWaitConfirmFrame = new QFrame(m_pContentFrame);
    m_pWaitConfirmFrame->setObjectName(QStringLiteral("WaitConfirmFrame"));
    auto* waitLayout = new zvVBoxLayout(m_pWaitConfirmFrame);
    waitLayout->AddVSpecing(QStringLiteral("pV46Space"));
    waitLayout->addWidget(CenteredLabel(m_pWaitConfirmFrame, QStringLiteral("SuccessIcon"), QString()), 0,
                          Qt::AlignHCenter);
    waitLayout->AddVSpecing(QStringLiteral("pV22Space"));
    waitLayout->addWidget(CenteredLabel(m_pWaitConfirmFrame, QStringLiteral("SuccessTextLbl"),
                                        //: Overlay after the phone scanned the code.
                                        ZV_TRKEY("account", "Scan code successfully")));
    waitLayout->AddVSpecing(QStringLiteral("pV6Space"));
    waitLayout->addWidget(CenteredLabel(m_pWaitConfirmFrame, QStringLiteral("ConfirmTextLbl"),
                                        //: Overlay after a scan.
                                        ZV_TRKEY("account", "confirm login in wechat")));
    waitLayout->addStretch();

    m_pProgressFrame = new QFrame(m_pContentFrame);
    m_pProgressFrame->setObjectName(QStringLiteral("ProgressFrame"));
    auto* progressLayout = new zvVBoxLayout(m_pProgressFrame);
    progressLayout->AddVSpecing(QStringLiteral("pV66Space"));
    m_pProgress = new BusyIndicator(m_pProgressFrame, QStringLiteral("Progress"));
    progressLayout->addWidget(m_pProgress, 0, Qt::AlignHCenter);
    progressLayout->AddVSpecing(QStringLiteral("pV12Space"));
    progressLayout->addWidget(
        CenteredLabel(m_pProgressFrame, QStringLiteral("ProgressTextLbl"), ZV_TRKEY("ui_base", "Loading...")));
    progressLayout->addStretch();

    // Bottom first: the overlays lie on the pictures.
    for (QWidget* panel : {static_cast<QWidget*>(m_pDefaultCodeLbl), static_cast<QWidget*>(m_pCodeLabel),
                           static_cast<QWidget*>(m_pRefreshFrame), static_cast<QWidget*>(m_pWaitConfirmFrame),
                           static_cast<QWidget*>(m_pProgressFrame)})
        m_pContentLayout->addWidget(panel);

    layout->addWidget(m_pContentFrame, 0, Qt::AlignHCenter);
    layout->AddVSpecing(QStringLiteral("pV32Space"));
    m_pAutoLoginCheckBox = new AutoLoginCheckBox(this);
    layout->addWidget(m_pAutoLoginCheckBox, 0, Qt::AlignHCenter);
    layout->AddVSpecing(QStringLiteral("pV20Space"));
    layout->addStretch();

    m_pReloadTimer = new QTimer(this);
    // Single-shot: a reload waits for one interval and is then either answered or turned back into
    // the expired state.
    m_pReloadTimer->setSingleShot(true);
    m_pReloadTimer->setInterval(kReloadWaitMs);
    connect(m_pReloadTimer, &QTimer::timeout, this, &CloudWechatLoginPage::OnReloadTimeout);

    // Starts on the default picture with the refresh overlay, so the user can ask for a code
    // before one arrives.
    SetState(StateInitial);

    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    connect(pLogin, &AccountLoginHelper::SignalCodeParpared, this, &CloudWechatLoginPage::SlotShowCode);
    connect(pLogin, &AccountLoginHelper::SignalScanned, this, &CloudWechatLoginPage::SlotScanned);
    // Expiry, a server error and an account sign-in error all end in the same expired look with
    // the refresh overlay.
    connect(pLogin, &AccountLoginHelper::SignalScannedExpired, this, &CloudWechatLoginPage::SlotScannedExpired);
    connect(pLogin, &AccountLoginHelper::SignalScannedServerError, this, &CloudWechatLoginPage::SlotScannedExpired);
    connect(pLogin, &AccountLoginHelper::SignalAccountLoginError, this, &CloudWechatLoginPage::SlotScannedExpired);
    connect(pLogin, &AccountLoginHelper::SignalLoginFailed, this, &CloudWechatLoginPage::SlotLoginFailed);
    connect(m_pRefreshIcon, &QPushButton::clicked, this, &CloudWechatLoginPage::SlotReload);
}

void CloudWechatLoginPage::SetReloadWait(int ms)
{
    // Values below 1 become 1 ms, so 0 or a negative wait still lets the timer fire.
    m_pReloadTimer->setInterval(qMax(1, ms));
}

void CloudWechatLoginPage::OnPageActivated()
{
    ZV_LOG(8, kTag, "{}", "CloudWechatLoginPage::OnPageActivated");
    // Each activation asks for a fresh code; deactivation closes the one in use.
    AccountLoginHelper::GetInstance()->RefreshLoginUrl();
}

void CloudWechatLoginPage::OnPageDeactivated()
{
    ZV_LOG(8, kTag, "{}", "CloudWechatLoginPage::OnPageDeactivated");
    AccountLoginHelper::GetInstance()->CloseQRCode();
}

QPixmap CloudWechatLoginPage::CodePixmap() const
{
    return m_pCodeLabel->pixmap(Qt::ReturnByValue);
}

void CloudWechatLoginPage::SetState(PanelState state)
{
    m_eState = state;
    // Every state but reloading stops a pending reload timer, so a late timeout cannot undo a code
    // that has already arrived.
    if (state != StateReloading)
        m_pReloadTimer->stop();
    switch (state) {
    case StateInitial:
    case StateExpired:
        m_pDefaultCodeLbl->show();
        m_pCodeLabel->hide();
        m_pRefreshFrame->show();
        m_pWaitConfirmFrame->hide();
        m_pProgressFrame->hide();
        break;
    case StateCodeShown:
        m_pDefaultCodeLbl->hide();
        m_pCodeLabel->show();
        m_pRefreshFrame->hide();
        m_pWaitConfirmFrame->hide();
        m_pProgressFrame->hide();
        break;
    case StateScanned:
        m_pDefaultCodeLbl->hide();
        m_pCodeLabel->show();
        m_pRefreshFrame->hide();
        m_pWaitConfirmFrame->show();
        m_pProgressFrame->hide();
        break;
    // Only the progress and refresh overlays change, so the progress overlay lies over whichever
    // picture was on show before.
    case StateReloading:
        m_pProgressFrame->show();
        m_pRefreshFrame->hide();
        break;
    }
    // Shown overlays on top of the pictures, in stacking order.
    for (QWidget* overlay : {static_cast<QWidget*>(m_pRefreshFrame), static_cast<QWidget*>(m_pWaitConfirmFrame),
                             static_cast<QWidget*>(m_pProgressFrame)})
        overlay->raise();
}

void CloudWechatLoginPage::SlotShowCode(QString stUrlData)
{
    // The engine closes the progress it showed while the code was prepared; a new code, also on a hidden
    // page, leaves a login's progress alone.
    if (stUrlData.trimmed().isEmpty()) {
        ZV_LOG(4, kTag, "SlotShowCode: empty code text ignored.");
        return;
    }
    // The text is passed through QUrl in tolerant mode, so the code encodes QUrl's form of the URL
    // rather than the raw string.
    m_strCodeText = QUrl(stUrlData, QUrl::TolerantMode).toString();
    // On failure the text is cleared so the event filter will not try to redraw it, and the
    // expired state offers a reload.
    if (!DrawCode()) {
        ZV_LOG(4, kTag, "SlotShowCode: the code text cannot be drawn as a QR code.");
        m_strCodeText.clear();
        SetState(StateExpired);
        return;
    }
    SetState(StateCodeShown);
}

bool CloudWechatLoginPage::DrawCode()
{
    // Before the first layout the label can have an empty size; then the fixed square side is
    // used.
    const QSize target = m_pCodeLabel->size().isEmpty() ? QSize(kCodeSize, kCodeSize) : m_pCodeLabel->size();
    // Two pixels under the smaller side, at least 1; e.g. a 180x180 label gives a 178-pixel code.
    const int side = qMax(1, qMin(target.width(), target.height()) - 2);
    // Rendered at the screen's pixel ratio so that every module stays a whole number of device pixels.
    const QPixmap code = CreateQRCode(m_strCodeText, side, m_pCodeLabel->devicePixelRatioF());
    // A null pixmap from CreateQRCode means the text could not be encoded, and the label keeps its
    // old image.
    if (code.isNull())
        return false;
    m_pCodeLabel->setPixmap(code);
    return true;
}

void CloudWechatLoginPage::SlotScanned()
{
    SetState(StateScanned);
}

void CloudWechatLoginPage::SlotScannedExpired()
{
    SetState(StateExpired);
}

void CloudWechatLoginPage::SlotReload()
{
    ZV_LOG(8, kTag, "{}", "CloudWechatLoginPage::SlotReload");
    // The state is set before the timer starts, since SetState stops the timer for every other
    // state.
    SetState(StateReloading);
    m_pReloadTimer->start();
    // The answer comes back through SlotShowCode, which stops the timer by leaving the reloading
    // state.
    AccountLoginHelper::GetInstance()->RefreshLoginUrl();
}

void CloudWechatLoginPage::OnReloadTimeout()
{
    // A timeout after the state has moved on does nothing.
    if (m_eState != StateReloading)
        return;
    ZV_LOG(4, kTag, "No new QR code within {} ms, the user may reload again.", m_pReloadTimer->interval());
    SetState(StateExpired);
}

void CloudWechatLoginPage::SlotLoginFailed()
{
    // A confirmed code is spent: a failed sign-in after it needs a new code.
    if (m_eState == StateScanned) {
        ZV_LOG(8, kTag, "Sign-in after the scan failed, the QR code is spent.");
        // Closed, so that a reload opens a new code instead of asking for the spent one again.
        AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
        // The code is closed only when the engine still holds it open, so a closed scan is not
        // closed again.
        if (pLogin->GetScanState() != vorn::login_scan_controller::SCAN_STATUS_CLOSED)
            pLogin->CloseQRCode();
        SetState(StateExpired);
        return;
    }
    // Outside the scanned state a failure only expires the code when the engine has closed it.
    ExpireClosedCode();
}

void CloudWechatLoginPage::ExpireClosedCode()
{
    // Only a code on show, scanned or not, can expire here; initial, expired and reloading states
    // are left alone.
    if (m_eState != StateScanned && m_eState != StateCodeShown)
        return;
    if (AccountLoginHelper::GetInstance()->GetScanState() != vorn::login_scan_controller::SCAN_STATUS_CLOSED)
        return;
    ZV_LOG(8, kTag, "The QR code on show was closed, the user may reload.");
    SetState(StateExpired);
}

void CloudWechatLoginPage::showEvent(QShowEvent* event)
{
    // Back from binding, selection or the second factor ends the scan while the page was hidden.
    ExpireClosedCode();
    // The state is settled before the base class handles the show.
    LoginPageBase::showEvent(event);
}

bool CloudWechatLoginPage::eventFilter(QObject* watched, QEvent* event)
{
    // The pixel ratio is the screen's: a window that moves to another screen, or (on Wayland) learns its
    // output's scale only once shown, gets the code drawn again for it.
    if (watched == m_pCodeLabel && (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal)
        && !m_strCodeText.isEmpty()) {
        const QPixmap shown = m_pCodeLabel->pixmap(Qt::ReturnByValue);
        // A redraw happens only when the pixmap's ratio differs from the label's, so plain
        // re-shows reuse the image.
        if (!qFuzzyCompare(shown.devicePixelRatioF(), m_pCodeLabel->devicePixelRatioF()))
            DrawCode();
    }
    // The click counts only while the refresh overlay is visible, so a press on a hidden frame
    // does not reload.
    if (watched == m_pRefreshFrame && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_pRefreshFrame->isVisible()) {
        SlotReload();
        // The press is consumed so it does not reach the frame as well.
        return true;
    }
    return LoginPageBase::eventFilter(watched, event);
}
