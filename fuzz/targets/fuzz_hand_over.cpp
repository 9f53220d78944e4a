// The hand-over socket: whatever another local program sends, in whatever pieces it arrives, and the
// message a later start builds from any link it was given.
#include "FuzzSupport.h"

#include "HandOverMessage.h"

#include <QUrl>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte cuts the rest into the pieces the socket delivers, as the running client reads them.
    const int piece = 1 + data[0] % 64;
    const QByteArray input = InputBytes(data + 1, size - 1);
    QByteArray received;
    HandOverMessage::Status status = HandOverMessage::Incomplete;
    for (int at = 0; at < input.size() && status == HandOverMessage::Incomplete; at += piece) {
        received += input.mid(at, piece);
        QUrl link;
        const char* why = nullptr;
        status = HandOverMessage::Parse(received, &link, &why);
        if (status == HandOverMessage::Bad && !why)
            std::abort();
        if (status == HandOverMessage::Complete && !link.isEmpty()
            && link.scheme().compare(QLatin1String("corvane"), Qt::CaseInsensitive) != 0)
            std::abort();
    }

    // A later start's own link always makes one whole message, and one of ours arrives as it was sent.
    const QUrl url(QString::fromUtf8(input));
    const QByteArray message = HandOverMessage::Build(url);
    QUrl link;
    const char* why = nullptr;
    const HandOverMessage::Status own = HandOverMessage::Parse(message, &link, &why);
    if (own == HandOverMessage::Incomplete)
        std::abort();
    if (url.isValid() && !url.isEmpty() && url.scheme().compare(QLatin1String("corvane"), Qt::CaseInsensitive) == 0
        && message.size() <= HandOverMessage::kMaxBytes
        && (own != HandOverMessage::Complete || link.toEncoded() != url.toEncoded()))
        std::abort();
    return 0;
}
