#pragma once

#include "vorn/grand_account.h"

#include <QList>
#include <QString>

#include <functional>
#include <string>

class DropDownEditBase;
class PasswordEdit;
class SafePasswordEdit;
class QWidget;
class zvPushButton;
class zvVBoxLayout;

// What the login pages build and decide alike: the back-button row, the forget-password link inside the
// password field, Enter in a field, the field that takes the keyboard, saved accounts deleted from a
// drop-down, and numbers kept whole in wrapped texts.
class LoginPageParts
{
public:
    static QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

    // A calling code and number ("+86 135****0000") whose parts stay on one line when the text around them
    // wraps.
    static QString UnbrokenNumber(QString number) { return number.replace(QLatin1Char(' '), QChar(0x00A0)); }

    // The row with the back button ("LeftArrowBtn") at the top of a secondary page, and the space under it.
    static zvPushButton* AddBackButtonRow(QWidget* parent, zvVBoxLayout* layout);

    // A password field ("PasswordEdit" unless named otherwise) of the usual length; `editorName` tells which
    // screen owns it.
    static SafePasswordEdit* MakePasswordField(const QString& editorName, QWidget* parent,
                                               const QString& objectName = QStringLiteral("PasswordEdit"));

    // The forget-password link inside `field`, when the configuration and the region offer it; else null.
    static zvPushButton* AddForgetPasswordButton(PasswordEdit* field);

    // The link to the registration page ("RegisterBtn"), when the configuration and the region offer it;
    // else null. A click opens the page in the browser.
    static zvPushButton* MakeRegisterButton(QWidget* parent);

    // Enter or Return in `field` runs `action` instead of reaching the field.
    static void OnEnterKey(QWidget* field, std::function<void()> action);

    // Gives the keyboard to the page's first empty field, else its first field, else its first control, in
    // the order they stand on the screen.
    static void FocusFirstField(QWidget* page);

    // Hands the records to the engine for deletion. When the account box shows enough of a deleted record's
    // name to be that account (11 characters, a mobile number's length), the box and the password go first.
    static void DeleteSavedAccounts(DropDownEditBase* accountBox, PasswordEdit* password,
                                    const QList<vorn::grand_account::AccountHistoryParam>& records);
};
