#pragma once

#include "login/AccountLoginHelper.h"

#include <QString>
#include <QVector>

#include <cstdint>

class LoginPageBase;
class QWidget;

// The ways to sign in on the login form, one row each. Adding a way is its page and its row: the button row,
// its caption and icon (the style sheet keys on the way's name), the page and the configured first way all
// come from here.
class LoginWayTable
{
public:
    struct Way
    {
        // Region-list name of the way, and the object name its button and icon are keyed on.
        const char* key;
        // Translation key of the button's caption.
        const char* caption;
        LoginPageBase* (*makePage)(QWidget* parent);
        // What the page signs in with; kNoLoginType for a way that signs in without Login (the scan).
        AccountLoginHelper::LoginType loginType;
        // The SDK account type of that login (login_type::kNoSdkAccountType for none).
        int32_t sdkAccountType;
        // The value of "account.default_login_way" that shows this way first; -1 for none.
        int defaultOrder;
    };

    static constexpr AccountLoginHelper::LoginType kNoLoginType = static_cast<AccountLoginHelper::LoginType>(0);

    static const QVector<Way>& Ways();
    // Null for a name that is no login way.
    static const Way* Find(const QString& key);
    // The way "account.default_login_way" names; null for a value that names none.
    static const Way* ForDefaultOrder(int value);
};
