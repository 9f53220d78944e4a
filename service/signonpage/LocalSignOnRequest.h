#pragma once

#include <QByteArray>
#include <QUrl>

namespace vorn {
namespace local {

// The head of one request to the loopback sign-on page, read without a socket: where it ends in what has
// arrived, and what it asks for. Anything on the machine may connect, so every part is checked and a
// refusal names the rule it broke, never the text it carried (the address holds a one-time ticket).
class LocalSignOnRequest
{
public:
    static constexpr int kMaxHeadBytes = 8 * 1024;

    enum Framing { Incomplete, Complete, TooLarge };
    // Complete once the blank line has arrived within the limit (`headLength` up to it); TooLarge as soon
    // as the limit is passed without one, so that no more than kMaxHeadBytes + 4 bytes are ever kept.
    static Framing Frame(const QByteArray& received, int* headLength = nullptr);

    // Reads a complete head (without its blank line) sent to 127.0.0.1:`port`.
    static LocalSignOnRequest Parse(const QByteArray& head, quint16 port);

    int nStatus = 400;        // 200 when the page is to be served
    QByteArray reason;        // the status line's text
    QByteArray problem;       // why it was refused, for the log; empty when served
    bool bHeadOnly = false;   // HEAD: the answer carries no body
    QUrl target;              // the page's address with its query; set only when served

private:
    static LocalSignOnRequest Refused(int status, const QByteArray& reason, const QByteArray& problem);
};

} // namespace local
} // namespace vorn
