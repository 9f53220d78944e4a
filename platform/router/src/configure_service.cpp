/*
 * Answers the configuration service's URL and text queries from StandIns, each as one recorded
 * call. Most pages return the configured value or its default. OpenPage first reads the configured
 * URL without recording a call, so the shown text can name it, then records the call with that
 * text. The functions that return nothing only record a call with a text.
 */
#include "zv_router/configure_service.h"

#include "StandInAnswer.h"
#include "zv_router/StandIns.h"

#include <QCoreApplication>

namespace zv_router {
namespace configure_service {

namespace {
const QString kService = QStringLiteral("configure_service");

// No visible text, so these calls never show a box.
QUrl Page(const char* function)
{
    return detail::Answer<QUrl>(kService, QString::fromLatin1(function));
}

// A page the service opens itself: the box names the address it would open.
QUrl OpenPage(const QString& function, const QString& visibleText)
{
    const QString name = kService + QLatin1Char('.') + function;
    // Reading the value directly records no call; only the Answer below does.
    const QUrl url = StandIns::As<QUrl>(StandIns::Instance().Value(name), name);
    // The URL fills the %1 of the translated text.
    return detail::Answer<QUrl>(kService, function, {}, visibleText.arg(url.toString()));
}
} // namespace

Q_GLOBAL_STATIC(ConfigureServiceNotifier, s_notifier)

ConfigureServiceNotifier* getNotifier()
{
    return s_notifier();
}

QUrl Register() { return Page("Register"); }
QUrl ForgetPassword() { return Page("ForgetPassword"); }
QUrl PrivacyPolicy() { return Page("PrivacyPolicy"); }
QUrl UserAgreement() { return Page("UserAgreement"); }
QUrl HelpCenter() { return Page("HelpCenter"); }

// Pairs the URL with the code set for "configure_service.GetHumanMachineVerifyUrl", kRouterOk by
// default.
Result<QUrl> GetHumanMachineVerifyUrl()
{
    return detail::AnswerWithCode<QUrl>(kService, QStringLiteral("GetHumanMachineVerifyUrl"));
}

QString PartyLoginDomain()
{
    return detail::Answer<QString>(kService, QStringLiteral("PartyLoginDomain"));
}

QUrl ModifyPassword()
{
    return OpenPage(QStringLiteral("ModifyPassword"),
                    QCoreApplication::translate("zv_router", "The password page %1 would open in the browser."));
}

QUrl EditVmr()
{
    return OpenPage(QStringLiteral("EditVmr"),
                    QCoreApplication::translate("zv_router",
                                                "The personal meeting room page %1 would open in the browser."));
}

void ModifyUserName()
{
    detail::Notify(kService, QStringLiteral("ModifyUserName"), {},
                   QCoreApplication::translate("zv_router", "The editor of your user name would open here."));
}

void JoinEnterprise()
{
    detail::Notify(kService, QStringLiteral("JoinEnterprise"), {},
                   QCoreApplication::translate("zv_router", "The page to create or join an enterprise would open here."));
}

} // namespace configure_service
} // namespace zv_router
