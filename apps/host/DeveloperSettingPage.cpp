/*
 * Builds a settings page with one button per kControls entry, each running an action on the local
 * account service through a weak pointer. The action table in the constructor is matched to
 * kControls by index, so the two must keep the same order and length. Buttons are disabled if the
 * service is already gone during construction. Each click locks the pointer again, so a service
 * destroyed later makes clicks do nothing. Retranslate sets button texts from kControls by index,
 * on construction and on either language-change event.
 */
#include "DeveloperSettingPage.h"

#include "host/PublicEnv.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/zvLabel.h"
#include "vorn/LocalAccountService.h"
#include "zv_router/account.h"

#include <QEvent>
#include <QInputDialog>
#include <QPushButton>
#include <QUrl>

#include <functional>

namespace {
QString Tr(const char* key)
{
    return zvTranslateMgr::Tr(QString::fromLatin1(key));
}

struct Control
{
    const char* name;
    const char* textKey;
};

// Object names and texts of the page's buttons, in the order shown.
const Control kControls[] = {
    {"KickOffline", "client.Kick this session offline..."}, {"ChangePrivacyPolicy", "client.Change the privacy policy"},
    {"FailRelogin", "client.Fail the next relogin"},        {"ChangeUserInfo", "client.Change the user information"},
    {"MakeNonceLink", "client.Open a nonce join link..."},
};
} // namespace

bool DeveloperSettingPage::IsEnabled()
{
    // An absent key reads as false.
    return PublicEnv::Instance()->GetBool(QString::fromLatin1(kConfigKey), false);
}

DeveloperSettingPage::DeveloperSettingPage(std::weak_ptr<vorn::LocalAccountService> service, QWidget* parent)
    : SettingItemWidgetBase(parent, QStringLiteral("DeveloperSettingPage"), 0, false),
      m_service(std::move(service))
{
    auto* layout = new zvVBoxLayout(this);
    layout->setContentsMargins(32, 16, 32, 28);
    m_pTitle = new zvLabel(this, QStringLiteral("SettingPageTitle"));
    m_pHint = new zvLabel(this, QStringLiteral("SettingPageHint"));
    m_pHint->setWordWrap(true);
    m_pTitle->setText(QStringLiteral("client.Developer tools"));
    m_pHint->setText(QStringLiteral("client.Controls of the built-in account service, for trying the client out. "
                                    "They play what a server would do."));
    layout->addWidget(m_pTitle);
    layout->AddVSpecing(QStringLiteral("pV12Space"));
    layout->addWidget(m_pHint);
    layout->AddVSpecing(QStringLiteral("pV24Space"));

    // acts[i] belongs to kControls[i]; adding a control means adding its action at the same
    // position.
    const std::function<void(vorn::LocalAccountService&)> acts[] = {
        [this](vorn::LocalAccountService& s) { KickOffline(s); },
        [](vorn::LocalAccountService& s) { s.ChangePrivacyPolicy(); },
        // A relogin that can not succeed any more: the service ends the session after the failure notice.
        [](vorn::LocalAccountService& s) { s.FailRelogin(901009, true); },
        [](vorn::LocalAccountService& s) { s.ChangeUserInfo(); },
        [this](vorn::LocalAccountService& s) { MakeNonceLink(s); },
    };
    // Checked only once: a service that is expired now leaves the buttons disabled for good.
    const bool bService = !m_service.expired();
    for (int i = 0; i < int(std::size(kControls)); ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(kControls[i].name));
        button->setProperty("role", QStringLiteral("DeveloperControl"));
        button->setEnabled(bService);
        // Each button keeps its own copy of the action. lock() yields a shared_ptr that keeps the
        // service alive while the action runs, and does nothing once the service is gone.
        connect(button, &QPushButton::clicked, this, [this, act = acts[i]]() {
            if (auto service = m_service.lock())
                act(*service);
        });
        m_buttons.append(button);
        layout->addWidget(button, 0, Qt::AlignLeft);
        layout->AddVSpecing(QStringLiteral("pV12Space"));
    }
    layout->addStretch(1);
    Retranslate();
}

void DeveloperSettingPage::KickOffline(vorn::LocalAccountService& service)
{
    bool ok = false;
    // Offers 901009 as the default, within 0 to 999999 in steps of 1; Cancel leaves ok false and
    // nothing is sent.
    const int code = QInputDialog::getInt(this, Tr("client.Kick offline"),
                                          Tr("client.Result code of the forced logout:"), 901009, 0, 999999, 1, &ok);
    if (ok)
        service.KickOffline(code);
}

void DeveloperSettingPage::MakeNonceLink(vorn::LocalAccountService& service)
{
    bool ok = false;
    const QString number = QInputDialog::getText(this, Tr("client.Nonce link"), Tr("client.Meeting number:"),
                                                 QLineEdit::Normal, QStringLiteral("123456789"), &ok);
    if (!ok)
        return;
    const QString link = service.MakeNonceLink(number);
    // An empty link from the service means nothing is opened.
    if (link.isEmpty())
        return;
    // Opening the link is what a browser would do with it: hand it to the plugin.
    if (auto* account = zv_router::account::getInterface())
        account->HandleSchemeUrl(QUrl(link), {QStringLiteral("joinmeeting")});
}

void DeveloperSettingPage::Retranslate()
{
    // Relies on m_buttons having been filled in kControls order by the constructor loop.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setText(Tr(kControls[i].textKey));
}

void DeveloperSettingPage::changeEvent(QEvent* event)
{
    // Either the translation manager's event or Qt's LanguageChange triggers it; the base class
    // still receives the event.
    if (event->type() == zvTranslateMgr::GetLangChangdEvent() || event->type() == QEvent::LanguageChange)
        Retranslate();
    SettingItemWidgetBase::changeEvent(event);
}
