#pragma once

#include <QString>

// The sign-in address the scan service hands out for the QR code, checked before it is shown: the phone
// opens whatever the code says, so only a well-formed web address that fits a QR code is shown.
class QrLoginUrl
{
public:
    enum Status { Ok, Empty, Malformed, NotWebAddress, TooLong };

    // Longest address shown: a QR code at the level the renderer uses holds at most 2331 bytes.
    static constexpr int kMaxLength = 2048;

    // The status of `text` (surrounding blanks ignored); on Ok `url` receives the address to encode.
    static Status Check(const QString& text, QString* url);
    // The address for a log line: the one-time ticket in its query masked.
    static QString LogText(const QString& text);
    static const char* StatusText(Status status);
};
