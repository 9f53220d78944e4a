/*
 * Lists the pages of HomeWindow's login area, each paired with a function that brings that page to
 * the front and returns it, for tests that loop over every page. Login-way pages go through
 * ShowWay, which clicks the visible icon button named after the way. Other entries call the
 * LoginWidget's Show methods or set its page stack directly, and some first fill the page with
 * sample identities or a two-factor destination. HomePages builds the list once as a
 * function-local static and returns a reference, so every caller gets the same entries in the same
 * order.
 */
#pragma once

// The pages of the home window's login area, each brought to the front the way the engine or the user brings
// it, with the texts a real sign-in puts on them. For the tests that walk or measure every page.

#include "view/AccountSelectionWidget.h"
#include "view/BindAccountWidget.h"
#include "view/CloudAccountLoginPage.h"
#include "view/CloudLoginWidget.h"
#include "view/EnterpriseAuthLoginWidget.h"
#include "view/HomeWindow.h"
#include "view/LoginTwoFactorWidget.h"
#include "view/LoginWayIconButton.h"
#include "view/LoginWayWidget.h"
#include "view/LoginWidget.h"
#include "view/SetPasswordPage.h"
#include "windows/SetPasswordFrame.h"

#include "ui_base/layout/zvStackedLayout.h"
#include "ui_base/widget/zvPushButton.h"
#include "vorn/grand_account.h"

#include <QAbstractButton>
#include <QList>

#include <functional>

namespace testsupport {

// name labels the entry in test output; bring returns the page it showed, which can be null for
// the way pages.
struct HomePage
{
    const char* name;
    std::function<QWidget*(HomeWindow*)> bring;
};

// Opens the cloud login view first and clicks only when another way is current, so a second call
// with the same way clicks nothing.
inline QWidget* ShowWay(HomeWindow* home, const char* way)
{
    LoginWidget* login = home->GetLoginWidget();
    login->ShowCloudLoginWidget();
    LoginWayWidget* ways = login->GetCloudLoginWidget()->GetLoginWayWidget();
    if (ways->CurrentWay() != QLatin1String(way)) {
        // Several buttons can carry the way as their object name; only the visible ones are
        // clicked.
        for (LoginWayIconButton* button : ways->findChildren<LoginWayIconButton*>(QString::fromLatin1(way))) {
            if (button->isVisible())
                button->UpButton()->click();
        }
    }
    return ways->Page(QString::fromLatin1(way));
}

inline QWidget* ShowSmsCodeTab(HomeWindow* home)
{
    QWidget* page = ShowWay(home, LoginWayWidget::kWayPhone);
    if (!page)
        return nullptr;
    // The SMS tab is picked by its action property, not by its position among the TabBtn buttons,
    // and nothing is clicked when no tab matches.
    for (QAbstractButton* tab : page->findChildren<QAbstractButton*>(QStringLiteral("TabBtn"))) {
        if (tab->property("action").toString() == QLatin1String(CloudAccountLoginPage::kSmsCodeAction))
            tab->click();
    }
    return page;
}

// Builds a sample identity whose account is the id with "900" in front, so Identity("2", ...)
// gives "9002"; status is 1 in every one.
inline vorn::grand_account::LoginUserInfo Identity(const char* id, const char* party, bool first, bool last)
{
    vorn::grand_account::LoginUserInfo info;
    info.accountId = id;
    info.partyName = party;
    info.account = std::string("900") + id;
    info.status = 1;
    info.isFirstLogin = first;
    info.isLastLogin = last;
    return info;
}

// Shows the two-factor page before setting its factor, then returns that page; type is passed
// through unchanged, and the list uses 0, 1 and 3, each with its own destination.
inline QWidget* ShowTwoFactor(HomeWindow* home, int type, const char* destination)
{
    LoginWidget* login = home->GetLoginWidget();
    login->ShowLoginTwoFactorWidget();
    login->GetTwoFactorPage()->SetAuthFactor(type, QString::fromUtf8(destination));
    return login->GetTwoFactorPage();
}

inline const QList<HomePage>& HomePages()
{
    // Built on the first call only; the lambdas capture nothing, so the list can live for the
    // whole process.
    static const QList<HomePage> pages = {
        {"phone", [](HomeWindow* h) { return ShowWay(h, LoginWayWidget::kWayPhone); }},
        {"phone, SMS code", [](HomeWindow* h) { return ShowSmsCodeTab(h); }},
        {"email", [](HomeWindow* h) { return ShowWay(h, LoginWayWidget::kWayEmail); }},
        {"enterprise domain", [](HomeWindow* h) { return ShowWay(h, LoginWayWidget::kWayEnterprise); }},
        {"wechat", [](HomeWindow* h) { return ShowWay(h, LoginWayWidget::kWayWechat); }},
        {"enterprise account",
         [](HomeWindow* h) {
             h->GetLoginWidget()->ShowEnterpriseAuthLoginWidget();
             return static_cast<QWidget*>(h->GetLoginWidget()->GetEnterprisePage());
         }},
        {"enterprise selection",
         [](HomeWindow* h) {
             LoginWidget* login = h->GetLoginWidget();
             // Three identities with different flags: "1" is marked last login, "2" first login
             // and "3" neither.
             login->GetSelectionPage()->SetAccountList({Identity("1", "Acme Robotics", false, true),
                                                        Identity("2", "Bluefin Studio", true, false),
                                                        Identity("3", "Cobalt Labs", false, false)});
             // Made current through the page stack, not through a Show call on the login widget.
             login->GetPageStack()->SetCurrentPage(login->GetSelectionPage());
             return static_cast<QWidget*>(login->GetSelectionPage());
         }},
        {"two-factor, mobile code", [](HomeWindow* h) { return ShowTwoFactor(h, 0, "+86 135****0000"); }},
        {"two-factor, e-mail code", [](HomeWindow* h) { return ShowTwoFactor(h, 1, "d***@corvane.local"); }},
        {"two-factor, second password", [](HomeWindow* h) { return ShowTwoFactor(h, 3, "pavel@corvane.local"); }},
        {"set password",
         [](HomeWindow* h) {
             h->GetLoginWidget()->ShowSetPasswordPage();
             return static_cast<QWidget*>(h->GetLoginWidget()->GetSetPasswordPage());
         }},
        {"set password, new password",
         [](HomeWindow* h) {
             h->GetLoginWidget()->ShowSetPasswordPage();
             // The same page as the entry above, moved on to its password step through its frame.
             h->GetLoginWidget()->GetSetPasswordPage()->Frame()->ShowPasswordStep();
             return static_cast<QWidget*>(h->GetLoginWidget()->GetSetPasswordPage());
         }},
        {"bind account",
         [](HomeWindow* h) {
             h->GetLoginWidget()->ShowBindAccountWidget();
             return static_cast<QWidget*>(h->GetLoginWidget()->GetBindPage());
         }},
    };
    return pages;
}

} // namespace testsupport
