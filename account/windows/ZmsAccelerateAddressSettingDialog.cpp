/*
 * Edits the cloud acceleration server and the proxy host and port in one box. The constructor
 * reads the stored server, splits it into address and port with SplitServer, and fills the proxy
 * fields from the router's user info. SlotOk, reached from OK or Enter, checks the text, rebuilds
 * the server with JoinServer, stores it, hands the proxy to the login engine and closes. Nothing
 * is stored unless both addresses are free of credentials and the server address parses.
 */
#include "windows/ZmsAccelerateAddressSettingDialog.h"

#include "login/AccountLoginHelper.h"
#include "view/LoginPageLayout.h"

#include "host/PublicEnv.h"
#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/network/AddressCredentials.h"
#include "ui_base/toast/ShowTipInfo.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/translate/TrKey.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvLineEdit.h"
#include "ui_base/widget/zvPushButton.h"
#include "ui_base/widget/zvWidget.h"
#include "ui_base/window/HighDpiMgr.h"
#include "vorn/grand_account.h"
#include "zv_router/account.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QUrl>

namespace {

const char* const kTag = "ZmsAccelerateAddressSettingDialog";
const char* const kSchemeSeparator = "://";
// Highest TCP port, used by the port validators and by IsPortText.
constexpr int kMaxPort = 65535;

// A failed read is logged and gives an empty text, so the field starts blank.
QString ReadCloudServer()
{
    const vorn::Response<std::string> answer = vorn::grand_account::GetCloudServer();
    const bool bOk = answer.code == vorn::kSuccessCode;
    ZV_LOG(bOk ? 8 : 4, kTag, "Get cloud speedup server result, bizCode:{}, message:{}", answer.code, answer.message);
    return bOk ? QString::fromStdString(answer.data) : QString();
}

// The result is only logged: SlotOk closes the dialog whether or not the store worked.
void StoreCloudServer(const QString& server)
{
    const vorn::Response<vorn::EmptyData> answer = vorn::grand_account::SetCloudServer(server.toStdString());
    ZV_LOG(answer.code == vorn::kSuccessCode ? 8 : 4, kTag, "Set cloud speedup server result, bizCode:{}, message:{}",
           answer.code, answer.message);
}

// The validator lets a number above the range through while it is being typed.
bool IsPortText(const QString& text)
{
    // "8443" passes. "70000" fails on range, and "" or "80a" fail because toInt fails.
    bool bOk = false;
    const int port = text.toInt(&bOk);
    return bOk && port >= 0 && port <= kMaxPort;
}

} // namespace

ZmsAccelerateAddressSettingDialog::ZmsAccelerateAddressSettingDialog(QWidget* parent)
    : RoundShadowSimpleDialog(parent, true, QStringLiteral("RoundShadowSimpleDialog"), true, false, false, true, true)
{
    setObjectName(QStringLiteral("ZmsAccelerateAddressSettingDialog"));
    HighDpiMgr::Register(this, "ZmsAccelerateAddressSettingDialog");
    setAttribute(Qt::WA_DeleteOnClose);
    //: Title, label and placeholder of the acceleration server field.
    SetTitle(ZV_TRKEY("account", "Cloud acceleration address"));
    setFixedWidth(HighDpiMgr::Scaled(460) + 2 * ShadowWidth());

    // Dragging anywhere on the box moves the window; this area only groups the content.
    auto* dragArea = new zvWidget(GetContentBox(), QStringLiteral("DragWidget"));
    auto* layout = new zvVBoxLayout(dragArea);
    LoginPageLayout::DialogSides(layout);
    layout->AddVSpecing(QStringLiteral("pV24Space"));
    AddAddressBlock(layout, ZV_TRKEY("account", "Cloud acceleration address"), &m_pServerEdit, &m_pServerPortEdit);
    layout->AddVSpecing(QStringLiteral("pV24Space"));
    AddAddressBlock(layout, ZV_TRKEY("common", "Proxy Server Address"), &m_pProxyEdit, &m_pProxyPortEdit);
    layout->addStretch(1);
    // Room between the form and the buttons, which the stretch gives none of in a window as tall as its form.
    layout->AddVSpecing(QStringLiteral("pV24Space"));

    auto* buttonRow = new zvHBoxLayout();
    buttonRow->addStretch(1);
    m_pCancelBtn = new zvPushButton(dragArea, QStringLiteral("CloseBtn"));
    m_pCancelBtn->setText(ZV_TRKEY("ui_base", "Cancel"));
    buttonRow->addWidget(m_pCancelBtn);
    buttonRow->AddHSpecing(QStringLiteral("pH16Space"));
    m_pOkBtn = new zvPushButton(dragArea, QStringLiteral("OkBtn"));
    m_pOkBtn->setText(ZV_TRKEY("common", "OK"));
    buttonRow->addWidget(m_pOkBtn);
    layout->addLayout(buttonRow);
    layout->AddVSpecing(QStringLiteral("pV20Space"));
    GetContentLayout()->addWidget(dragArea);

    // The stored server is split so the user edits host and port apart, with the configured scheme
    // hidden.
    QString address;
    QString port;
    SplitServer(ReadCloudServer(), CloudScheme(), &address, &port);
    m_pServerEdit->setText(address);
    m_pServerPortEdit->setText(port);
    const zv_router::account::LoginParamsInfo context = zv_router::account::GetUserInfo();
    m_pProxyEdit->setText(context.proxyHost);
    // A port of 0 in the user info shows as "0", not as an empty field.
    m_pProxyPortEdit->setText(QString::number(context.proxyPort));

    connect(m_pOkBtn, &QPushButton::clicked, this, &ZmsAccelerateAddressSettingDialog::SlotOk);
    // Cancel stores nothing. With WA_DeleteOnClose, closing also deletes the dialog, here and at
    // the end of SlotOk.
    connect(m_pCancelBtn, &QPushButton::clicked, this, &QWidget::close);
}

// Used both when reading and when writing, so a stored server and a typed address get the same
// default scheme.
QString ZmsAccelerateAddressSettingDialog::CloudScheme()
{
    const QString scheme = PublicEnv::Instance()->GetString(QStringLiteral("general.service_cloud_scheme"));
    return scheme.isEmpty() ? QStringLiteral("https") : scheme;
}

void ZmsAccelerateAddressSettingDialog::SplitServer(const QString& server, const QString& scheme, QString* address,
                                                     QString* port)
{
    address->clear();
    port->clear();
    if (server.trimmed().isEmpty())
        return;
    const bool bHasScheme = server.indexOf(QLatin1String(kSchemeSeparator)) > 0;
    // StrictMode makes QUrl reject text with invalid characters instead of repairing it.
    QUrl url(bHasScheme ? server : scheme + QLatin1String(kSchemeSeparator) + server, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        // Shown as stored, so that the user sees what to mend.
        ZV_LOG(4, kTag, "Cloud speedup server [{}] is no address, shown as it is.",
               ui_base::AddressCredentials::Masked(server));
        *address = server;
        return;
    }
    if (url.port() != -1)
        *port = QString::number(url.port());
    // The port is removed so that it shows only in the port field.
    url.setPort(-1);
    // QUrl keeps IPv6 brackets, user information and path; only the configured scheme is left out.
    QString text = url.toString();
    const QString prefix = url.scheme() + QLatin1String(kSchemeSeparator);
    // The comparison ignores case, so the configured scheme need not match the stored one's case.
    if (url.scheme().compare(scheme, Qt::CaseInsensitive) == 0 && text.startsWith(prefix))
        text = text.mid(prefix.size());
    *address = text;
}

QString ZmsAccelerateAddressSettingDialog::JoinServer(const QString& address, const QString& port,
                                                      const QString& scheme, bool* pOk)
{
    // pOk may be null. It is set true first, so only the failing branch below changes it.
    if (pOk)
        *pOk = true;
    const QString typed = address.trimmed();
    // Nothing typed clears the server; a bare scheme would be no address at all.
    if (typed.isEmpty() && port.trimmed().isEmpty())
        return QString();
    const bool bHasScheme = typed.indexOf(QLatin1String(kSchemeSeparator)) > 0;
    QUrl url(bHasScheme ? typed : scheme + QLatin1String(kSchemeSeparator) + typed, QUrl::StrictMode);
    // A port with no address fails here, as does text QUrl cannot read or text without a host.
    if (typed.isEmpty() || !url.isValid() || url.host().isEmpty()) {
        if (pOk)
            *pOk = false;
        return QString();
    }
    if (!port.isEmpty())
        url.setPort(port.toInt());
    return url.toString();
}

void ZmsAccelerateAddressSettingDialog::SlotOk()
{
    // A user name and password in an address would be stored and logged with it: refused here, where it was
    // typed, with the field to mend in focus.
    for (zvLineEdit* edit : {m_pServerEdit, m_pProxyEdit}) {
        if (!ui_base::AddressCredentials::Has(edit->text()))
            continue;
        ZV_LOG(4, kTag, "{} [{}] holds a user name or password; nothing stored.",
               edit == m_pServerEdit ? "Cloud speedup server" : "Proxy server",
               ui_base::AddressCredentials::Masked(edit->text()));
        ShowToastTip(zvTranslateMgr::Tr(ZV_TRKEY("account", "Address holds a user name or password")));
        edit->setFocus();
        return;
    }
    // A bad server port is dropped and the address is stored without it. A bad address, by
    // contrast, stops the save.
    QString serverPort = m_pServerPortEdit->text();
    if (!serverPort.isEmpty() && !IsPortText(serverPort)) {
        ZV_LOG(4, kTag, "Cloud speedup server port[{}] is not a port, left out.", serverPort);
        serverPort.clear();
    }
    bool bOk = true;
    const QString server = JoinServer(m_pServerEdit->text(), serverPort, CloudScheme(), &bOk);
    if (!bOk) {
        ZV_LOG(4, kTag, "Cloud speedup server [{}] is no address; nothing stored.",
               ui_base::AddressCredentials::Masked(m_pServerEdit->text()));
        ShowToastTip(zvTranslateMgr::Tr(ZV_TRKEY("account", "Invalid acceleration address")));
        m_pServerEdit->setFocus();
        return;
    }
    // Reached only when both addresses are free of credentials and the server address parsed. The
    // proxy is written only after this.
    StoreCloudServer(server);

    AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
    // The proxy host is handed on as typed, untrimmed, with no check beyond the credential test.
    engine->SetProxyHost(m_pProxyEdit->text());
    const QString proxyPortText = m_pProxyPortEdit->text();
    int proxyPort = 0;
    // An empty or bad proxy port becomes 0. The range check keeps the cast to unsigned short
    // lossless.
    if (IsPortText(proxyPortText))
        proxyPort = proxyPortText.toInt();
    else if (!proxyPortText.isEmpty())
        ZV_LOG(4, kTag, "Proxy port[{}] is not a port, 0 stored.", proxyPortText);
    engine->SetProxyPort(static_cast<unsigned short>(proxyPort));
    close();
}

// Enter runs the same save as OK from whichever field has focus, and the event still reaches the
// base dialog.
void ZmsAccelerateAddressSettingDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        SlotOk();
    RoundShadowSimpleDialog::keyPressEvent(event);
}

void ZmsAccelerateAddressSettingDialog::AddAddressBlock(zvVBoxLayout* parentLayout, const QString& labelKey,
                                                        zvLineEdit** addressEdit, zvLineEdit** portEdit)
{
    // Widgets are parented to the widget that owns parentLayout, so that layout must already be
    // set on a widget.
    QWidget* owner = parentLayout->parentWidget();
    auto* block = new zvVBoxLayout();
    block->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* label = new zvLabel(owner, QStringLiteral("AddressLabel"));
    label->setText(labelKey);
    block->addWidget(label);
    block->AddVSpecing(QStringLiteral("pV6Space"));

    // The caller gets the new fields through addressEdit and portEdit, which must point to valid
    // storage. The label text also serves as the address placeholder.
    auto* row = new zvHBoxLayout();
    *addressEdit = new zvLineEdit(owner);
    (*addressEdit)->setObjectName(QStringLiteral("AddressEdit"));
    (*addressEdit)->setPlaceholderText(labelKey);
    // The address gets most of the row: its placeholder is the long one, at any desktop font.
    row->addWidget(*addressEdit, 4);
    row->AddHSpecing(QStringLiteral("pH10Space"));
    *portEdit = new zvLineEdit(owner);
    (*portEdit)->setObjectName(QStringLiteral("PortEdit"));
    (*portEdit)->setPlaceholderText(ZV_TRKEY("common", "Port"));
    (*portEdit)->setValidator(new QIntValidator(0, kMaxPort, *portEdit));
    row->addWidget(*portEdit, 1);
    block->addLayout(row);
    parentLayout->addLayout(block);
}
