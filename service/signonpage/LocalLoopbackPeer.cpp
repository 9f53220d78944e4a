#include "LocalLoopbackPeer.h"

#include <QFile>
#include <QList>

namespace vorn {
namespace local {

namespace {

// "0100007F:1F90": 127.0.0.1 in the host's byte order as hex, then the port as hex.
bool ParseEnd(const QByteArray& text, quint32* address, quint16* port)
{
    const int colon = text.indexOf(':');
    if (colon != 8 || text.size() != 13)
        return false;
    bool okAddress = false;
    bool okPort = false;
    const qulonglong a = text.left(colon).toULongLong(&okAddress, 16);
    const uint p = text.mid(colon + 1).toUInt(&okPort, 16);
    if (!okAddress || !okPort || a > 0xffffffffULL || p > 0xffff)
        return false;
    *address = quint32(a);
    *port = quint16(p);
    return true;
}

bool IsLoopback(quint32 hostOrderAsWritten)
{
    // The table writes the address as the 32-bit word in memory, which on a little-endian host reads
    // 0100007F for 127.0.0.1; check the first byte of the address, whatever the host's order.
    const quint32 value = hostOrderAsWritten;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&value);
    return bytes[0] == 127;
}

} // namespace

bool LocalLoopbackPeer::OwnerIn(const QByteArray& table, quint16 peerPort, quint16 ourPort, uid_t* uid)
{
    const QList<QByteArray> lines = table.split('\n');
    // The first line names the columns.
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        // sl local rem st tx:rx tr:when retrnsmt uid ...
        if (fields.size() < 8)
            continue;
        quint32 localAddress = 0;
        quint32 remoteAddress = 0;
        quint16 localPort = 0;
        quint16 remotePort = 0;
        if (!ParseEnd(fields.at(1), &localAddress, &localPort) || !ParseEnd(fields.at(2), &remoteAddress, &remotePort))
            continue;
        if (localPort != peerPort || remotePort != ourPort || !IsLoopback(localAddress) || !IsLoopback(remoteAddress))
            continue;
        bool ok = false;
        const qulonglong owner = fields.at(7).toULongLong(&ok, 10);
        if (!ok || owner > 0xffffffffULL)
            return false;
        *uid = uid_t(owner);
        return true;
    }
    return false;
}

bool LocalLoopbackPeer::Owner(quint16 peerPort, quint16 ourPort, uid_t* uid)
{
    QFile file(QStringLiteral("/proc/net/tcp"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return OwnerIn(file.read(kMaxTableBytes), peerPort, ourPort, uid);
}

} // namespace local
} // namespace vorn
