#pragma once

#include <QString>

// A translation key written where it is used, so that lupdate finds it ("update_translations" target):
// ZV_TRKEY("account", "Stay Signed In") is the QString "account.Stay Signed In", ZV_TRKEY_LIT the same as a
// plain string literal (tables, const char* arrays). lupdate reads both as QT_TRANSLATE_NOOP(context, text).
#define ZV_TRKEY(context, text) QStringLiteral(context "." text)
#define ZV_TRKEY_LIT(context, text) context "." text
