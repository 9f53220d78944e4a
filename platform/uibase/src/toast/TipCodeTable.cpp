/*
 * Maps numeric result codes to translation keys in the "ui_base" catalogue and to the translated
 * text shown in toasts. KeyFor scans the fixed table, and TextFor and Contains build on it, so an
 * unknown code gives an empty key, an empty text and false. TimeUnitText turns a unit number into
 * a translated time word. The free functions ConvertToTip and GetTimeUnitTranslate forward to
 * these for callers that do not use the class.
 */
#include "ui_base/toast/TipCodeTable.h"

#include "ui_base/translate/zvTranslateMgr.h"

namespace {

// One table row: a result code and its translation key, read back as UTF-8.
struct TipEntry
{
    int code;
    const char* key;
};

// One place for every result-code text; keys resolve through the "ui_base" catalogue.
const TipEntry kTipTable[] = {
    // Sign-in and account state.
    {901000, ZV_TRKEY_LIT("ui_base", "Incorrect account or password")},
    {901003, ZV_TRKEY_LIT("ui_base", "This Account does not exist")},
    {901060, ZV_TRKEY_LIT("ui_base", "No enterprise was found for this name, please check it and try again")},
    {901009, ZV_TRKEY_LIT("ui_base", "The saved password has expired, please enter your password again")},
    {901013, ZV_TRKEY_LIT("ui_base", "Your account information has changed, please sign in again")},
    {901025, ZV_TRKEY_LIT("ui_base", "Too many failed attempts, please try again in %1")},
    {901080, ZV_TRKEY_LIT("ui_base", "A password must be set for this account")},
    {902108, ZV_TRKEY_LIT("ui_base", "Please read and agree to the privacy policy and user agreement first")},
    {902109, ZV_TRKEY_LIT("ui_base", "You have been signed out")},
    {901073, ZV_TRKEY_LIT("ui_base", "You have been signed out because this account signed in on another device")},
    {131078, ZV_TRKEY_LIT("ui_base", "This account is unavailable, please contact your administrator")},
    {131127, ZV_TRKEY_LIT("ui_base", "You have been signed out because the account was not used for a long time")},
    {131099, ZV_TRKEY_LIT("ui_base", "Please enter a valid email address")},
    {131156, ZV_TRKEY_LIT("ui_base", "You are in a meeting, please try again after the meeting")},
    {131157, ZV_TRKEY_LIT("ui_base", "No meeting server is configured")},
    {131175, ZV_TRKEY_LIT("ui_base", "Please enter a valid mobile number")},
    {420001, ZV_TRKEY_LIT("ui_base", "This page is unavailable, please try again later")},
    // Network and service.
    {900400, ZV_TRKEY_LIT("ui_base", "Network error, please check the network and try again")},
    {900408, ZV_TRKEY_LIT("ui_base", "The request timed out, please try again")},
    {900500, ZV_TRKEY_LIT("ui_base", "Unable to connect to the server, check the server configuration or try again later")},
    {900503, ZV_TRKEY_LIT("ui_base", "The service is busy, please try again later")},
};

} // namespace

QString TipCodeTable::KeyFor(int code)
{
    // Linear scan in table order; if a code were listed twice the first row would win, and with
    // about twenty rows the scan stays cheap.
    for (const TipEntry& entry : kTipTable) {
        if (entry.code == code)
            return QString::fromUtf8(entry.key);
    }
    return QString();
}

QString TipCodeTable::TextFor(int code)
{
    const QString key = KeyFor(code);
    // An unknown code skips the translation call and yields an empty string, which ToastCenter
    // treats as a toast without text.
    return key.isEmpty() ? QString() : zvTranslateMgr::Tr(key);
}

bool TipCodeTable::Contains(int code)
{
    // True exactly when the table has a row for the code, since every row carries a key.
    return !KeyFor(code).isEmpty();
}

QString TipCodeTable::TimeUnitText(int unit)
{
    // Only 0 and 2 are named: 0 gives seconds, 2 gives hours, and 1 or any other value, negative
    // ones included, falls through to minutes.
    switch (unit) {
    case 0:
        return zvTranslateMgr::Tr(ZV_TRKEY("ui_base", "seconds"));
    case 2:
        return zvTranslateMgr::Tr(ZV_TRKEY("ui_base", "hours"));
    default:
        return zvTranslateMgr::Tr(ZV_TRKEY("ui_base", "minutes"));
    }
}

QString ConvertToTip(int code)
{
    return TipCodeTable::TextFor(code);
}

QString GetTimeUnitTranslate(int unit)
{
    return TipCodeTable::TimeUnitText(unit);
}
