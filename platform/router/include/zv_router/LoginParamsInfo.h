#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

namespace zv_router {
namespace account {

// The login context of the account plugin's login engine, as other plugins may read it.
// `password` is a secret: never log or show it.
struct LoginParamsInfo
{
    QString userName;
    QString password;
    QString dispatcherHost;
    QString proxyHost;
    uint16_t proxyPort = 0;
    QString tokenAlgorithm;
    // The engine's LoginType (1 phone and password, 2 e-mail, 3 SMS code, 4 enterprise account, 7 sign-on), not
    // the SDK's account type of its records.
    int32_t loginType = 0;
    QString thirdPartyDomain;
};

} // namespace account
} // namespace zv_router

Q_DECLARE_METATYPE(zv_router::account::LoginParamsInfo)
