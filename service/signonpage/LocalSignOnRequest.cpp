/*
 * Splits what a loopback connection has sent into a request head and checks that head before the
 * page is served. Frame only finds where the head ends and applies the size limit. Parse is given
 * the head without its blank line and answers one of two things: a refusal built by Refused, with
 * status, reason and the rule broken, or status 200 with the page's address. The checks run in a
 * fixed order (line endings, request line, method, header lines and Host, then the target), so the
 * first rule broken is the one reported.
 */
#include "LocalSignOnRequest.h"

#include <QList>

#include <algorithm>

namespace vorn {
namespace local {

namespace {

constexpr char kPagePath[] = "/sso";

// The characters an HTTP header name (a token) may hold; the header loop refuses a name with any
// other.
bool IsTokenChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || QByteArray("!#$%&'*+-.^_`|~").contains(c);
}

// Visible ASCII, space and tab: what a header line may hold. No bytes above 0x7e either, so that the
// address read from the request line is plain ASCII.
bool IsPlainText(const QByteArray& text)
{
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t') || u > 0x7e)
            return false;
    }
    return true;
}

} // namespace

LocalSignOnRequest::Framing LocalSignOnRequest::Frame(const QByteArray& received, int* headLength)
{
    const int end = received.indexOf("\r\n\r\n");
    // Example with the 8 KiB limit: a blank line found at index 8192 still counts, giving a head
    // of exactly 8192 bytes and 8196 bytes in all.
    if (end >= 0 && end <= kMaxHeadBytes) {
        if (headLength)
            *headLength = end;
        return Complete;
    }
    // Past the limit, a blank line still to come would end a head that is too long anyway.
    if (end > kMaxHeadBytes || received.size() >= kMaxHeadBytes + 4)
        return TooLarge;
    return Incomplete;
}

LocalSignOnRequest LocalSignOnRequest::Refused(int status, const QByteArray& reason, const QByteArray& problem)
{
    LocalSignOnRequest request;
    request.nStatus = status;
    request.reason = reason;
    request.problem = problem;
    return request;
}

LocalSignOnRequest LocalSignOnRequest::Parse(const QByteArray& head, quint16 port)
{
    if (head.size() > kMaxHeadBytes)
        return Refused(431, "Request Header Fields Too Large", "the head is longer than 8 KiB");
    const QList<QByteArray> lines = head.split('\n');
    for (const QByteArray& line : lines) {
        // The head stops right before its blank line, so its last line has no CR while every other
        // line must end with one; the address comparison picks out that last element.
        if (!line.endsWith('\r') && &line != &lines.constLast())
            return Refused(400, "Bad Request", "a line does not end with CR LF");
    }
    const auto chopped = [](const QByteArray& line) { return line.endsWith('\r') ? line.chopped(1) : line; };

    const QByteArray requestLine = chopped(lines.first());
    if (!IsPlainText(requestLine) || requestLine.contains('\t'))
        return Refused(400, "Bad Request", "the request line holds control or non-ASCII bytes");
    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() != 3 || parts.at(0).isEmpty() || parts.at(1).isEmpty())
        return Refused(400, "Bad Request", "the request line is not method, target and version");
    if (parts.at(2) != "HTTP/1.1" && parts.at(2) != "HTTP/1.0")
        return Refused(400, "Bad Request", "the version is not HTTP/1.0 or HTTP/1.1");
    const QByteArray& method = parts.at(0);
    if (method != "GET" && method != "HEAD")
        return Refused(405, "Method Not Allowed", "the method is neither GET nor HEAD");

    // Only a browser that was sent to this very address may load the page: a name that merely resolves
    // to the loopback address (DNS rebinding) is a page of another site.
    const QByteArray expectedHost = "127.0.0.1:" + QByteArray::number(port);
    int hosts = 0;
    bool hostMatches = false;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = chopped(lines.at(i));
        if (line.isEmpty())
            return Refused(400, "Bad Request", "an empty line inside the head");
        if (line.startsWith(' ') || line.startsWith('\t'))
            return Refused(400, "Bad Request", "a folded header line");
        if (!IsPlainText(line))
            return Refused(400, "Bad Request", "a header line holds control or non-ASCII bytes");
        const int colon = line.indexOf(':');
        if (colon <= 0)
            return Refused(400, "Bad Request", "a header line without a name");
        const QByteArray name = line.left(colon);
        if (!std::all_of(name.cbegin(), name.cend(), IsTokenChar))
            return Refused(400, "Bad Request", "a header name with characters a name can not hold");
        if (name.compare("Host", Qt::CaseInsensitive) == 0) {
            ++hosts;
            hostMatches = line.mid(colon + 1).trimmed() == expectedHost;
        }
    }
    if (hosts != 1)
        return Refused(400, "Bad Request", hosts == 0 ? "no Host line" : "more than one Host line");
    if (!hostMatches)
        return Refused(400, "Bad Request", "the Host line names another address than this page's");

    const QByteArray& rawTarget = parts.at(1);
    if (!rawTarget.startsWith('/'))
        return Refused(400, "Bad Request", "the target is not a path");
    // StrictMode refuses malformed percent escapes and the like. A target such as //other/sso
    // starts with a slash but parses with a host and is refused; /sso?code=x passes with its
    // query, while /sso/ does not.
    const QUrl target(QString::fromLatin1(rawTarget), QUrl::StrictMode);
    if (!target.isValid() || !target.host().isEmpty() || target.path() != QLatin1String(kPagePath))
        return Refused(404, "Not Found", "the target is not the sign-on page");

    // Only here is target set, so a refusal never carries the address or its code.
    LocalSignOnRequest request;
    request.nStatus = 200;
    request.reason = "OK";
    request.bHeadOnly = method == "HEAD";
    request.target = target;
    return request;
}

} // namespace local
} // namespace vorn
