/*
 * Title bar of the home window. Each click on the more button builds the menu again from the
 * region configuration, PublicEnv flags and the build, and every entry's callback calls one of
 * this class's slots. The upgrade notifier, plus one check in the constructor, adds the
 * new-version dot and sets the flag that marks About. The mouse press and release handlers feed
 * clicks on the free part of the bar into a counter that a single-shot timer resets, and the sixth
 * click opens the acceleration-address dialog.
 */
#include "view/HomeTitleBar.h"

#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "windows/CloudAccelerateSettingDialog.h"
#include "windows/ZmsAccelerateAddressSettingDialog.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "host/UITaskAction.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/menu/PopMenuBuilder.h"
#include "ui_base/region/RegionConfig.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/TopCircleIcon.h"
#include "ui_base/widget/zvPushButton.h"
#include "ui_base/widget/zvTimer.h"
#include "zv_router/about.h"
#include "zv_router/configure_service.h"
#include "zv_router/feedback.h"
#include "zv_router/main_pannel.h"
#include "zv_router/meeting.h"
#include "zv_router/setting.h"
#include "zv_router/ztms.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>

namespace {

const char kTag[] = "HomeTitleBar";
// The region that every InRegion check in this file asks about.
const char kMoreMenuRegion[] = "account.view.login.more_menu";
// The service's own customer-service room, dialled when the configuration names none.
const char kDefaultCustomerServiceNumber[] = "100000600600";

// True when the region configuration enables the named more-menu action.
bool InRegion(const char* action)
{
    return modRegionConfig_JudgeIfActionInRegion(QString::fromLatin1(kMoreMenuRegion), QString::fromLatin1(action),
                                                 false);
}

PublicEnv* Env()
{
    return PublicEnv::Instance();
}

} // namespace

HomeTitleBar::HomeTitleBar(QWidget* parent) : BaseTitleBar(parent, QStringLiteral("HomeTitleBar"))
{
    m_pMoreBtn = new zvPushButton(this, QStringLiteral("MoreBtn"));
    m_pMoreBtn->setCursor(Qt::PointingHandCursor);
    m_pMoreBtn->setFocusPolicy(Qt::NoFocus);
    //: Tool tip of the title bar button that opens the menu.
    m_pMoreBtn->setToolTip(ZV_TRKEY("account", "More"));
    ContentLayout()->addStretch(1);
    ContentLayout()->addWidget(m_pMoreBtn, 0, Qt::AlignVCenter);
    connect(m_pMoreBtn, &zvPushButton::signalClickAction, this, &HomeTitleBar::CreatMoreMenu);

    connect(zv_router::ztms::getNotifier(), &zv_router::ztms::ZtmsNotifier::NotifyNewVersion, this,
            &HomeTitleBar::CheckUpgradeStatus);
    // Checked once here so that a new version known before the bar was built still shows its dot;
    // the notifier covers any that comes later.
    CheckUpgradeStatus();

    m_pClickTimer = new zvTimer(this, QStringLiteral("ClickTimer"));
    m_pClickTimer->setSingleShot(true);
    // Each click restarts this window, so the count survives only while the clicks stay less than
    // 2 s apart.
    m_pClickTimer->setInterval(kClickWindowMs);
    connect(m_pClickTimer, &QTimer::timeout, this, &HomeTitleBar::ResetClickCount);

    ShowMinBtn(true);
    ShowMaxBtn(true);
    // Double clicks then do not maximise the window; both of their clicks go to the hidden
    // counter.
    SetDoubleClickMaximize(false);
}

void HomeTitleBar::HelpItemClciked()
{
    const QUrl url = zv_router::configure_service::HelpCenter();
    ZV_LOG(8, kTag, "HomeTitleBar::HelpItemClciked");
    UITaskAction_Common_OpenUrl(QStringLiteral("HomeTitleBar::HelpItemClciked"), url, false, true);
}

bool HomeTitleBar::PassPrivacyGuard(const char* refusedLog) const
{
    // OEM builds skip the privacy check, so they always pass.
    if (Env()->GetBool(QStringLiteral("general.enable_oem"), false))
        return true;
    if (Account::GetInstance()->CheckPrivacyPolicyBlocked()) {
        // The caller's text is written to the log as it stands.
        ZV_LOG(8, kTag, refusedLog);
        return false;
    }
    return true;
}

void HomeTitleBar::VideoCustomerServicItemClciked()
{
    if (!PassPrivacyGuard("Ignore VideoCustomerServicItemClciked because of no HasAgreePrivacyPolicy."))
        return;
    // The customer-service room is reached through the join-meeting page, so joining must be
    // allowed as well.
    if (!Account::GetInstance()->CheckJoinMeetingAllowed())
        return;
    // A configured number wins; the built-in one is used only when the configuration has none.
    const QString number = Env()->GetString(QStringLiteral("general.service_cloud_service_number"),
                                            QString::fromLatin1(kDefaultCustomerServiceNumber));
    // The join page is opened first and then filled with the room number.
    zv_router::meeting::showPreMeetingDialog(zv_router::meeting::PreMeetingPageJoin);
    zv_router::meeting::refreshPreMeetingDialog2(number);
}

void HomeTitleBar::FeedBackItemClciked()
{
    if (!PassPrivacyGuard("Ignore FeedBackItemClciked because of no HasAgreePrivacyPolicy."))
        return;
    zv_router::feedback::ShowFeedbackDialog();
}

void HomeTitleBar::ShowAboutDialog()
{
    if (!PassPrivacyGuard("Ignore ShowAboutDialog because of no HasAgreePrivacyPolicy."))
        return;
    zv_router::about::ShowDialog();
}

void HomeTitleBar::CheckUpgradeStatus()
{
    const int32_t state = zv_router::ztms::GetState().value;
    // The dot is made only once: when there is a new version, the region allows update checks, the
    // button exists and no dot exists yet. Nothing in this file removes it or clears
    // m_bHasNewVersion.
    if (state != zv_router::ztms::UpgradeStateNewVersion || !InRegion("check_update") || !m_pMoreBtn
        || m_pNewVersionDot)
        return;
    m_pNewVersionDot = new TopCircleIcon(m_pMoreBtn, TopCircleIcon::TopRight, QStringLiteral("NewVersionDot"));
    m_pNewVersionDot->show();
    m_bHasNewVersion = true;
    ZV_LOG(8, kTag, "New version dot shown.");
}

QList<POP_MENU_ITEM_DATA> HomeTitleBar::BuildMoreMenuItems() const
{
    QList<POP_MENU_ITEM_DATA> items;
    // The callbacks call non-const slots, so they capture a non-const pointer to this bar.
    auto* self = const_cast<HomeTitleBar*>(this);
    // Labels are translated at build time, so every opening of the menu shows the current
    // language.
    auto entry = [](const QString& key, const QString& action, std::function<void(const QString&)> callback) {
        POP_MENU_ITEM_DATA item;
        item.strText = zvTranslateMgr::Tr(key);
        item.strActionName = action;
        item.funcCallback = std::move(callback);
        return item;
    };

    items.append(entry(ZV_TRKEY("common", "Settings"), QStringLiteral("SettingAction"),
                       [self](const QString&) { self->ShowSettingDialog(); }));

    if (InRegion("shared_set_language")) {
        // The Language entry has no callback of its own; only its sub-items act.
        POP_MENU_ITEM_DATA language = entry(ZV_TRKEY("common", "Language"), QStringLiteral("SwitchLanguageAction"), {});
        language.strSubMenuName = QStringLiteral("LanguageMenu");
        language.strIndicator = QStringLiteral("toSubMenu");
        struct Lang
        {
            const char* text;
            const char* action;
            const char* code;
        };
        // Each language is named in itself, so these labels are never translated.
        static const Lang kLangs[] = {
            {"   English", "EnAction", "en"},       {"   中文", "ZhAction", "zh_CN"},
            {"   Français", "FrAction", "fr"},      {"   Português", "PtAction", "pt"},
            {"   Italiano", "ItAction", "it"},
        };
        // When other languages are turned off, only the first two entries appear: index goes 0 and
        // 1 past the check, and at 2 the loop breaks, leaving English and Chinese.
        const bool others = Env()->GetBool(QStringLiteral("general.enable_other_language"), true);
        const QString current = zvTranslateMgr::GetCurLangCfg();
        int index = 0;
        for (const Lang& lang : kLangs) {
            if (index++ >= 2 && !others)
                break;
            POP_MENU_ITEM_DATA sub;
            sub.strText = QString::fromUtf8(lang.text);
            sub.strActionName = QString::fromLatin1(lang.action);
            // The entry whose code equals the current language setting is marked selected.
            sub.strState = current == QLatin1String(lang.code) ? QStringLiteral("Selected") : QString();
            // The callback receives the action name, which SwitchLanguage maps back to a language
            // code.
            sub.funcCallback = [self](const QString& action) { self->SwitchLanguage(action); };
            language.subItems.append(sub);
        }
        items.append(language);
    }

    // Zero lets test builds show the environment menu, and non-zero allows the cloud acceleration
    // entry instead, so the two never appear together.
    const int zmsVersionApp = Env()->GetInt(QStringLiteral("general.zms_version_app"), 0);
    if (IsTestVersion() && zmsVersionApp == 0) {
        POP_MENU_ITEM_DATA environment;
        //: Menu entry of test builds: choose the sign-in service.
        environment.strText = zvTranslateMgr::Tr(ZV_TRKEY("account", "Switch environment"));
        environment.strIndicator = QStringLiteral("toSubMenu");
        environment.strSubMenuName = QStringLiteral("EnvironmentMenu");
        const QString current = AccountLoginHelper::GetInstance()->GetDispatcherHost();
        const QPair<const char*, const char*> kEnvs[] = {
            //: Sub-menu entry: the production sign-in service.
            {ZV_TRKEY_LIT("account", "Production environment"), "account.production_address"},
            //: Sub-menu entry: the pre-production sign-in service.
            {ZV_TRKEY_LIT("account", "Preproduction environment"), "account.pre_production_address"},
        };
        for (const auto& env : kEnvs) {
            POP_MENU_ITEM_DATA sub;
            sub.strText = QStringLiteral("   ") + zvTranslateMgr::Tr(QString::fromLatin1(env.first));
            // The action name is the configured address itself; SwitchEnvironment receives it as
            // the new dispatcher host, and it is marked selected when it equals the current host.
            sub.strActionName = Env()->GetString(QString::fromLatin1(env.second));
            sub.strState = sub.strActionName == current ? QStringLiteral("Selected") : QString();
            sub.funcCallback = [self](const QString& address) { self->SwitchEnvironment(address); };
            environment.subItems.append(sub);
        }
        items.append(environment);
    }

    // Separates the settings group from the service entries that follow.
    modPopMenu_AppendSeperator(items);

    if (InRegion("shared_video_customer_service")
        && Env()->GetBool(QStringLiteral("general.enable_home_window_menu_video_customer_servic"), true))
        items.append(entry(ZV_TRKEY("common", "Video Customer Service"), QStringLiteral("VideoCustomerServicActionAction"),
                           [self](const QString&) { self->VideoCustomerServicItemClciked(); }));
    if (InRegion("shared_feedback"))
        items.append(entry(ZV_TRKEY("common", "Feedback"), QStringLiteral("FeedBackAction"),
                           [self](const QString&) { self->FeedBackItemClciked(); }));
    if (InRegion("shared_help_center") && Env()->GetBool(QStringLiteral("general.enable_home_window_menu_help"), true))
        items.append(entry(ZV_TRKEY("common", "Help Center"), QStringLiteral("HelpAction"),
                           [self](const QString&) { self->HelpItemClciked(); }));

    POP_MENU_ITEM_DATA about = entry(ZV_TRKEY("common", "About"), QStringLiteral("AboutAction"),
                                     [self](const QString&) { self->ShowAboutDialog(); });
    // About carries a red point while a new version is known.
    about.strIndicator = m_bHasNewVersion ? QStringLiteral("redPoint") : QString();
    items.append(about);

    if (zmsVersionApp != 0 && Env()->GetBool(QStringLiteral("general.enable_cloud_accelerate_switch"), true))
        items.append(entry(ZV_TRKEY("account", "Cloud acceleration settings"), QStringLiteral("CloudAccelerationAction"),
                           [self](const QString&) { self->CloudAccelerationClicked(); }));
    return items;
}

void HomeTitleBar::CreatMoreMenu(QString strText)
{
    Q_UNUSED(strText)
    if (!m_pMoreBtn)
        return;
    // Only one menu is open at a time; the QPointer turns null once the earlier menu is destroyed.
    if (m_pMenu)
        m_pMenu->close();
    POP_MENU_SHOW_DATA show;
    show.pOwner = this;
    // Anchored at the button's bottom-right corner in screen coordinates and right-aligned, so the
    // menu opens below the button and ends at its right edge.
    show.ptGlobal = m_pMoreBtn->mapToGlobal(m_pMoreBtn->rect().bottomRight());
    show.bAlignRight = true;
    show.strMenuName = QStringLiteral("HomeMoreMenu");
    m_pMenu = modPopMenu_ShowMenu(BuildMoreMenuItems(), show);
}

void HomeTitleBar::SwitchLanguage(QString str)
{
    static const QHash<QString, QString> kCodes = {
        {QStringLiteral("ZhAction"), QStringLiteral("zh_CN")}, {QStringLiteral("FrAction"), QStringLiteral("fr")},
        {QStringLiteral("PtAction"), QStringLiteral("pt")},    {QStringLiteral("ItAction"), QStringLiteral("it")},
        {QStringLiteral("EnAction"), QStringLiteral("en")},
    };
    const auto it = kCodes.constFind(str);
    // An action name outside the table is logged and ignored, and the language setting stays as it
    // was.
    if (it == kCodes.constEnd()) {
        ZV_LOG(2, kTag, "{}:bad code!", "HomeTitleBar::SwitchLanguage");
        return;
    }
    zvTranslateMgr::SetCurLangCfg(it.value());
}

void HomeTitleBar::CloudAccelerationClicked()
{
    // One dialog at a time: choosing the entry again brings the open one to the front.
    if (!m_pCloudDialog)
        m_pCloudDialog = new CloudAccelerateSettingDialog(zv_router::main_pannel::GetMainWindowWidget());
    m_pCloudDialog->show();
    m_pCloudDialog->raise();
    m_pCloudDialog->activateWindow();
}

void HomeTitleBar::OptionClicked()
{
    // For example, clicks one to five each restart the timer; a sixth within 2 s of the fifth
    // resets the count and opens the dialog, while any pause over 2 s lets ResetClickCount start
    // the count again from zero.
    ++m_nClickCount;
    if (m_nClickCount >= kClicksToOpen) {
        m_nClickCount = 0;
        m_pClickTimer->stop();
        ZV_LOG(8, kTag, "Acceleration address dialog opened by the hidden clicks.");
        // One dialog at a time: a second gesture brings the open one to the front.
        if (!m_pAddressDialog)
            m_pAddressDialog = new ZmsAccelerateAddressSettingDialog(zv_router::main_pannel::GetMainWindowWidget());
        m_pAddressDialog->show();
        m_pAddressDialog->raise();
        m_pAddressDialog->activateWindow();
        return;
    }
    m_pClickTimer->start();
}

void HomeTitleBar::ResetClickCount()
{
    m_nClickCount = 0;
    m_pClickTimer->stop();
}

void HomeTitleBar::SwitchEnvironment(QString strKey)
{
    // The key is the configured address that the environment sub-menu passed as its action name.
    AccountLoginHelper::GetInstance()->SetDispatcherHost(strKey);
}

void HomeTitleBar::ShowSettingDialog()
{
    // Settings open at their network page.
    zv_router::setting::gotoSettingPage(QStringLiteral("NetworkSetting"));
}

void HomeTitleBar::mousePressEvent(QMouseEvent* event)
{
    // The press point is kept in screen coordinates because dragging moves the window, which would
    // make widget coordinates misleading.
    m_bPressed = event->button() == Qt::LeftButton;
    m_pressPos = event->globalPos();
    BaseTitleBar::mousePressEvent(event);
}

void HomeTitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    // A click on the free part of the bar (no drag) feeds the hidden counter; drags do not.
    const bool click = m_bPressed && event->button() == Qt::LeftButton
        && (event->globalPos() - m_pressPos).manhattanLength() < QApplication::startDragDistance();
    // Cleared before anything else, so a later release without a new left press never counts.
    m_bPressed = false;
    BaseTitleBar::mouseReleaseEvent(event);
    // The counter runs only after the base bar has finished handling the release.
    if (click)
        OptionClicked();
}
