/*
 * Frames a link as a greeting line followed by one link line, each ended by a newline. It parses
 * incoming bytes incrementally, returning Incomplete until both newlines are in. Parse rejects
 * oversized input, a wrong or wrongly started greeting, bytes after the second line, malformed
 * URLs and other schemes.
 */
#include "HandOverMessage.h"

namespace {

constexpr char kHello[] = "corvane-client link 1";

} // namespace

QByteArray HandOverMessage::Build(const QUrl& link)
{
    // An empty link gives the greeting, then an empty line, which Parse reads as Complete with an
    // empty link.
    const QByteArray text = link.isEmpty() ? QByteArray() : link.toEncoded(QUrl::FullyEncoded);
    return QByteArray(kHello) + '\n' + text + '\n';
}

HandOverMessage::Status HandOverMessage::Parse(const QByteArray& data, QUrl* link, const char** why)
{
    if (data.size() > kMaxBytes) {
        *why = "sent too much";
        return Bad;
    }
    const int first = data.indexOf('\n');
    if (first < 0) {
        // The greeting can only be what it is: a start that differs already is no hand-over.
        if (!QByteArray(kHello).startsWith(data)) {
            *why = "sent no hand-over";
            return Bad;
        }
        return Incomplete;
    }
    if (data.left(first) != kHello) {
        *why = "sent no hand-over";
        return Bad;
    }
    const int second = data.indexOf('\n', first + 1);
    if (second < 0)
        return Incomplete;
    // Even one byte after the second newline makes the whole message Bad.
    if (second + 1 != data.size()) {
        *why = "sent more than one link";
        return Bad;
    }
    const QByteArray raw = data.mid(first + 1, second - first - 1).trimmed();
    if (raw.isEmpty()) {
        *link = QUrl();
        return Complete;
    }
    const QUrl url = QUrl::fromEncoded(raw, QUrl::StrictMode);
    if (!url.isValid()) {
        *why = "sent a malformed link";
        return Bad;
    }
    // Compared case-insensitively, so "CORVANE:" also passes.
    if (url.scheme().compare(QLatin1String("corvane"), Qt::CaseInsensitive) != 0) {
        *why = "sent a link that is not a corvane link";
        return Bad;
    }
    *link = url;
    return Complete;
}
