#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// What a later start sends to the running client: a greeting line, then the link on the second line
// (empty when the start came without one). Everything that arrives on the socket is read here first.
class HandOverMessage
{
public:
    static constexpr int kMaxBytes = 8 * 1024;

    enum Status
    {
        Incomplete, // more may follow
        Complete,   // `link` holds the link, empty for "just show yourself"
        Bad,        // `why` says what was wrong; the connection is to be dropped
    };

    // The link is sent fully encoded, so it can never break the line framing.
    static QByteArray Build(const QUrl& link);
    // Reads what arrived so far; never quotes the input in `why`, as it may hold a nonce or ticket.
    static Status Parse(const QByteArray& data, QUrl* link, const char** why);
};
