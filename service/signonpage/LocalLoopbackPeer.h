#pragma once

#include <QByteArray>

#include <sys/types.h>

namespace vorn {
namespace local {

// Who is at the other end of a loopback TCP connection: the system's socket table (/proc/net/tcp) names
// the owner of every socket, and the peer's socket is the one whose local end is the connection's remote
// end and whose remote end is our port.
class LocalLoopbackPeer
{
public:
    // The longest table read; a busy machine's table is far smaller.
    static constexpr qint64 kMaxTableBytes = 4 * 1024 * 1024;

    // Finds in `table` (the text of /proc/net/tcp) the IPv4 socket from 127.0.0.1:`peerPort` to
    // 127.0.0.1:`ourPort`; true with its owner in `uid`. False for a table that does not hold it.
    static bool OwnerIn(const QByteArray& table, quint16 peerPort, quint16 ourPort, uid_t* uid);
    // The same, with the system's table; false when it can not be read.
    static bool Owner(quint16 peerPort, quint16 ourPort, uid_t* uid);
};

} // namespace local
} // namespace vorn
