/*
 * The static table of login ways. Each row holds the way's key, caption key, page factory, login
 * type, SDK account type and default-order value. Find looks up a row by key, and ForDefaultOrder
 * looks one up by the configured value. Both return pointers into the table, which is built once
 * and lives for the rest of the program.
 */
#include "view/LoginWayTable.h"

#include "login/LoginTypeTable.h"
#include "ui_base/translate/TrKey.h"
#include "view/CloudAccountLoginPage.h"
#include "view/CloudDomainLoginPage.h"
#include "view/CloudEmailLoginPage.h"
#include "view/CloudWechatLoginPage.h"
#include "view/LoginWayWidget.h"

namespace {

// One factory per page class, so a row can hold a plain function pointer that creates its page.
template <class Page> LoginPageBase* Make(QWidget* parent)
{
    return new Page(parent);
}

} // namespace

const QVector<LoginWayTable::Way>& LoginWayTable::Ways()
{
    using Engine = AccountLoginHelper;
    using login_type::SdkAccountTypeOf;
    // The rows are built on the first call only. The scan row has no login type and a default
    // order of -1, so no configured value selects it.
    static const QVector<Way> ways{
        {LoginWayWidget::kWayPhone, ZV_TRKEY_LIT("common", "Mobile"), &Make<CloudAccountLoginPage>,
         Engine::PhonePassword, SdkAccountTypeOf(Engine::PhonePassword), 0},
        {LoginWayWidget::kWayEnterprise,
         //: Caption of the login-way button for enterprise accounts.
         ZV_TRKEY_LIT("account", "Enterprise Account"), &Make<CloudDomainLoginPage>, Engine::EnterpriseAccount,
         SdkAccountTypeOf(Engine::EnterpriseAccount), 1},
        {LoginWayWidget::kWayWechat,
         //: Caption of the login-way button for signing in by scanning a QR code.
         ZV_TRKEY_LIT("account", "wechat"), &Make<CloudWechatLoginPage>, kNoLoginType, login_type::kNoSdkAccountType,
         -1},
        {LoginWayWidget::kWayEmail,
         //: Caption of the login-way button for e-mail sign-in.
         ZV_TRKEY_LIT("account", "email box"), &Make<CloudEmailLoginPage>, Engine::EmailPassword,
         SdkAccountTypeOf(Engine::EmailPassword), 2},
    };
    return ways;
}

const LoginWayTable::Way* LoginWayTable::Find(const QString& key)
{
    for (const Way& way : Ways()) {
        // The first row whose key matches wins, and a key not in the table yields null.
        if (key == QLatin1String(way.key))
            return &way;
    }
    return nullptr;
}

const LoginWayTable::Way* LoginWayTable::ForDefaultOrder(int value)
{
    for (const Way& way : Ways()) {
        // Rows at -1 are skipped, so a value of -1 yields null instead of matching the scan row.
        if (way.defaultOrder >= 0 && way.defaultOrder == value)
            return &way;
    }
    return nullptr;
}
