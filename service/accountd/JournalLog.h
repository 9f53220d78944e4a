#pragma once

namespace corvane::accountd {

// Every log line of the process (the project's log wrapper, Qt's messages, gRPC's own) to stderr as one line
// with the priority prefix journald reads ("<4>tag: text"), so that under systemd each keeps its level.
class JournalLog
{
public:
    static void Install();
};

} // namespace corvane::accountd
