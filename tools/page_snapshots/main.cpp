// Renders the login pages in typical states to PNG files, for checking the look in each language and scale.

#include "login/AccountLoginHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "services/CountryCallingCodeHelper.h"
#include "view/AccountSelectionWidget.h"
#include "view/BindAccountWidget.h"
#include "view/CloudAccountLoginPage.h"
#include "view/CloudDomainLoginPage.h"
#include "view/CloudEmailLoginPage.h"
#include "view/CloudWechatLoginPage.h"
#include "view/EnterpriseAuthLoginWidget.h"
#include "view/EnterpriseSelectionPopWidget.h"
#include "view/LoginTwoFactorWidget.h"
#include "view/SetPasswordPage.h"

#include "host/HostHelpers.h"
#include "ui_base/dialog/TextDialog.h"
#include "ui_base/style/DefaultStyleSheet.h"
#include "ui_base/toast/TipCodeTable.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/CBaseTabWidget.h"
#include "vorn/ScriptedBackend.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

// Shows the page at the given size and runs five event passes so layout and queued updates take
// effect. It then renders into a pixmap sized in device pixels and saves it as <name>.png in dir.
// For example, 360x520 at a ratio of 2 gives a 720x1040 file. The page is hidden again afterwards.
void Shoot(QWidget* page, const QString& dir, const QString& name, const QSize& size = QSize(360, 520))
{
    page->resize(size);
    page->show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QPixmap shot(page->size() * page->devicePixelRatioF());
    shot.setDevicePixelRatio(page->devicePixelRatioF());
    // The white fill sits behind any part of the page that does not paint its own background.
    shot.fill(Qt::white);
    page->render(&shot);
    shot.save(QDir(dir).filePath(name + QStringLiteral(".png")));
    page->hide();
}

// Builds one saved login record with a fixed password token and token algorithm. The page tests
// pass type 0 for the phone records and 1 for the email record.
vorn::grand_account::AccountHistoryParam Saved(const char* user, int type)
{
    vorn::grand_account::AccountHistoryParam record;
    record.username = user;
    record.accountType = type;
    record.password = "token";
    record.tokenAlgorithm = "device-token";
    return record;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Both arguments are positional and optional: the output folder defaults to "snapshots" and
    // the language to "en".
    const QString out = args.value(1, QStringLiteral("snapshots"));
    const QString lang = args.value(2, QStringLiteral("en"));
    QDir().mkpath(out);
    // The temporary root holds whatever the pages and the engine write, and it is removed when
    // main returns.
    QTemporaryDir root;
    SetRootPath(root.path());
    auto backend = std::make_shared<vorn::ScriptedBackend>();
    vorn::SetBackend(backend);
    zvTranslateMgr::GetInstance()->AddCatalog(QStringLiteral(":/i18n/account"));
    zvTranslateMgr::GetInstance()->SetCurLang(lang);
    DefaultStyleSheet::Apply(app);
    CountryCallingCodeHelper::CreateInstance()->Load(QStringLiteral(SHIPPED_CALLING_CODES));
    AccountLoginHelper* engine = AccountLoginHelper::CreateInstance();
    // The engine is created and initialised before any page is built, and every page below is
    // built while it exists.
    engine->InitModule();

    {
        CloudAccountLoginPage page;
        Shoot(&page, out, QStringLiteral("phone_empty"));
        // The history result is fed straight into the engine's completion handler;
        // SlotRefreshHistoryRecord then makes the already built page read it.
        engine->OnGetCommonAccountHistoryFinished(900200, std::string(),
                                                  {Saved("13800000000", 0), Saved("44 7700900123", 0)});
        page.SlotRefreshHistoryRecord();
        Shoot(&page, out, QStringLiteral("phone_saved"));
        // Emitting the tab widget's click signal switches the page to its SMS code tab without a
        // real click.
        emit page.findChild<CBaseTabWidget*>()->SignalOnTabClickChange(QStringLiteral("SMS_CODE_LOGIN"));
        Shoot(&page, out, QStringLiteral("phone_sms"));
    }
    {
        CloudDomainLoginPage page;
        Shoot(&page, out, QStringLiteral("domain_known"));
        page.SlotSwitchWay();
        Shoot(&page, out, QStringLiteral("domain_email"));
    }
    {
        EnterpriseAuthLoginWidget page;
        Shoot(&page, out, QStringLiteral("enterprise"));
    }
    {
        // This history replaces the phone numbers above before the email page is built, so the
        // page starts with it.
        engine->OnGetCommonAccountHistoryFinished(900200, std::string(), {Saved("li@acme.com", 1)});
        CloudEmailLoginPage page;
        Shoot(&page, out, QStringLiteral("email"));
    }
    {
        CloudWechatLoginPage page;
        Shoot(&page, out, QStringLiteral("wechat_initial"));
        page.SlotShowCode(QStringLiteral("https://scan.corvane.local/qr?id=0123456789"));
        Shoot(&page, out, QStringLiteral("wechat_code"));
        page.SlotScanned();
        Shoot(&page, out, QStringLiteral("wechat_scanned"));
        // The code is expired and then reloaded, so the last picture shows the reload state.
        page.SlotScannedExpired();
        page.SlotReload();
        Shoot(&page, out, QStringLiteral("wechat_reloading"));
    }
    {
        BindAccountWidget page;
        Shoot(&page, out, QStringLiteral("bind"));
    }
    {
        LoginTwoFactorWidget page;
        // The same widget is shot twice, with a different auth factor set before each shot.
        page.SetAuthFactor(0, QStringLiteral("+86 138****0000"));
        Shoot(&page, out, QStringLiteral("twofactor_code"));
        page.SetAuthFactor(3, QStringLiteral("li@acme.com"));
        Shoot(&page, out, QStringLiteral("twofactor_password"));
    }
    {
        SetPasswordPage page;
        page.ResetPage();
        Shoot(&page, out, QStringLiteral("setpassword"));
    }
    // The same four identities feed both the selection page directly and, through the engine's
    // account list, the enterprise pop. Index 0 is the last login, index 1 the first login, and
    // index 2 has a long party name.
    QList<vorn::grand_account::LoginUserInfo> identities;
    for (int i = 0; i < 4; ++i) {
        vorn::grand_account::LoginUserInfo info;
        info.accountId = std::to_string(i);
        info.partyName = i == 2 ? "Acme International Trading and Logistics Group Co., Ltd." : "Acme " + std::to_string(i);
        info.account = "90000" + std::to_string(i);
        info.status = 1;
        info.isFirstLogin = i == 1;
        info.isLastLogin = i == 0;
        identities << info;
    }
    {
        AccountSelectionWidget page;
        page.SetAccountList(identities);
        Shoot(&page, out, QStringLiteral("selection"));
    }
    {
        vorn::grand_account::LoginUserInfos infos;
        for (const auto& info : identities)
            infos.accountInfos.push_back(info);
        engine->UpdateAccountList(infos);
        EnterpriseSelectionPopWidget pop;
        pop.RefreshList();
        pop.UpdateHeight();
        // The pop is shot at its suggested height plus 16 pixels, after RefreshList and
        // UpdateHeight have run.
        Shoot(&pop, out, QStringLiteral("selection_pop"), QSize(320, pop.SuggestHeight() + 16));
    }
    {
        // The forced-logout notice when the account signed in on another device, as AccountWindowMgr builds it.
        TextDialog dialog(nullptr, Qt::NonModal, QString(), true, false, QVariant(), true, false, false, false);
        dialog.setObjectName(QStringLiteral("ForceLogoutDialog"));
        dialog.SetCtrlBtnVisible(false);
        dialog.SetConfirmText(zvTranslateMgr::GetTranslateSource(QString::fromUtf8(ZV_TRKEY_LIT("common", "OK"))));
        dialog.SetTitle(zvTranslateMgr::GetTranslateSource(QString::fromUtf8(ZV_TRKEY_LIT("common", "Offline Notification"))), {});
        dialog.SetText(ConvertToTip(901073));
        // The dialog is shot at its own size hint instead of the default page size.
        Shoot(&dialog, out, QStringLiteral("forced_logout_elsewhere"), dialog.sizeHint());
    }
    // Each page above lived in its own block and is already destroyed, so only the engine is left
    // to tear down.
    AccountLoginHelper::DestroyInstance();
    return 0;
}
