/*
 * Runs a disposable PostgreSQL server for a test. BinDir locates the server programs and Run
 * launches any of them, directly or through runuser when the process is root. Start calls
 * InitCluster once to run initdb in the temporary folder, then starts pg_ctl on a free port,
 * retrying up to five times. Stop and CreateDatabase need a running server. m_port, m_bInitialised
 * and m_bRunning carry state across these calls.
 */
#include "ScratchPostgres.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

// A port nobody listens on right now; PostgreSQL can not be told to pick one itself.
int FreePort()
{
    // Binds port 0 on the loopback address so the kernel chooses a port, reads the port back, then
    // closes the socket; 0 means no port was obtained.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// A folder counts only when both initdb and pg_ctl in it are executable.
bool HasServerTools(const QString& dir)
{
    return QFileInfo(QDir(dir).filePath(QStringLiteral("initdb"))).isExecutable()
        && QFileInfo(QDir(dir).filePath(QStringLiteral("pg_ctl"))).isExecutable();
}

} // namespace

QString ScratchPostgres::BinDir()
{
    // Debian keeps the server's programs per major version; the newest wins.
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Numeric descending sort, so "16" comes before "9", which a text sort would reverse; names
    // that are not numbers convert to 0 and go last.
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& version : versions) {
        const QString dir = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(version);
        if (HasServerTools(dir))
            return dir;
    }
    // Falls back to the folder of an initdb found on PATH, provided pg_ctl sits beside it.
    const QString initdb = QStandardPaths::findExecutable(QStringLiteral("initdb"));
    if (!initdb.isEmpty() && HasServerTools(QFileInfo(initdb).absolutePath()))
        return QFileInfo(initdb).absolutePath();
    return {};
}

// The folder pattern keeps each instance in its own folder; running as root (effective uid 0)
// switches Run to runuser.
ScratchPostgres::ScratchPostgres()
    : m_dir(QDir::tempPath() + QStringLiteral("/scratch-pg-XXXXXX")),
      m_strBin(BinDir()),
      m_bAsPostgres(::geteuid() == 0)
{ }

ScratchPostgres::~ScratchPostgres()
{
    // An immediate stop in the destructor skips the checkpoint before the temporary folder goes
    // away.
    if (m_bRunning)
        Stop(nullptr, true);
}

QString ScratchPostgres::SocketDir() const
{
    return m_dir.filePath(QStringLiteral("sock"));
}

QString ScratchPostgres::Url(const QString& database) const
{
    return QStringLiteral("postgresql:///%1?host=%2&port=%3&user=%4")
        .arg(database, SocketDir())
        .arg(m_port)
        .arg(User());
}

QString ScratchPostgres::Log() const
{
    QFile file(m_dir.filePath(QStringLiteral("server.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

bool ScratchPostgres::Run(const QString& tool, const QStringList& args, QString* output) const
{
    QProcess process;
    // Merged channels put stderr in `output`, so failure messages include the tools' error text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The server's user must be able to stand in the working folder.
    process.setWorkingDirectory(m_dir.path());
    const QString program = QDir(m_strBin).filePath(tool);
    if (m_bAsPostgres)
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program}
                          + args);
    else
        process.start(program, args);
    // A run still going after 120 s counts as failed, as does a crash or any nonzero exit code.
    const bool finished = process.waitForFinished(120000);
    if (output)
        *output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool ScratchPostgres::InitCluster(QString* error)
{
    if (m_strBin.isEmpty()) {
        *error = QStringLiteral("PostgreSQL is not installed (no initdb and pg_ctl under /usr/lib/postgresql).");
        return false;
    }
    // The "sock" subfolder becomes the server's Unix socket folder; initdb creates "data" later.
    if (!m_dir.isValid() || !QDir(m_dir.path()).mkpath(QStringLiteral("sock"))) {
        *error = QStringLiteral("No temporary folder for PostgreSQL.");
        return false;
    }
    if (m_bAsPostgres) {
        const passwd* user = ::getpwnam("postgres");
        if (!user) {
            *error = QStringLiteral("Running as root, but there is no postgres user to run PostgreSQL as.");
            return false;
        }
        // Both the cluster's parent folder and the socket folder must belong to postgres, or
        // initdb and the server could not write there.
        for (const QString& path : {m_dir.path(), SocketDir()}) {
            if (::chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid) != 0) {
                *error = QStringLiteral("%1 can not be handed to the postgres user.").arg(path);
                return false;
            }
        }
    }
    QString output;
    // Trust authentication lets User() connect without a password; --no-sync skips flushing the
    // new cluster to disk.
    if (!Run(QStringLiteral("initdb"),
             {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-U"), User(),
              QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
              QStringLiteral("--locale=C"), QStringLiteral("--no-sync")},
             &output)) {
        *error = QStringLiteral("initdb failed: %1").arg(output);
        return false;
    }
    m_bInitialised = true;
    return true;
}

bool ScratchPostgres::StartOn(int port, QString* output)
{
    // The socket folder is quoted because the temporary path may contain spaces.
    const QString options = QStringLiteral("-k \"%1\" -p %2 -c listen_addresses=127.0.0.1 -c fsync=off "
                                           "-c full_page_writes=off -c max_connections=50")
                                .arg(SocketDir())
                                .arg(port);
    // -w makes pg_ctl wait, for up to 60 s, until the server accepts connections.
    return Run(QStringLiteral("pg_ctl"),
               {QStringLiteral("start"), QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-l"),
                m_dir.filePath(QStringLiteral("server.log")), QStringLiteral("-o"), options},
               output);
}

bool ScratchPostgres::Start(QString* error)
{
    if (m_bRunning)
        return true;
    // initdb runs only on the first Start; a restart after Stop reuses the cluster.
    if (!m_bInitialised && !InitCluster(error))
        return false;
    QString output;
    // A port found free may be taken before the server binds it: then another one (a restart keeps its own,
    // which may need a moment to be released).
    for (int attempt = 0; attempt < 5; ++attempt) {
        // m_port is nonzero only after an earlier successful start, so a restart retries that same
        // port while a first start picks a new one on each attempt.
        const int port = m_port != 0 ? m_port : FreePort();
        if (port != 0 && StartOn(port, &output)) {
            m_port = port;
            m_bRunning = true;
            return true;
        }
        // The pause happens only when retrying the kept port, giving the old server time to
        // release it.
        if (m_port != 0)
            QThread::msleep(200);
    }
    *error = QStringLiteral("pg_ctl start failed: %1\n%2").arg(output, Log().right(2000));
    return false;
}

bool ScratchPostgres::Stop(QString* error, bool immediate)
{
    if (!m_bRunning)
        return true;
    QString output;
    const bool stopped = Run(QStringLiteral("pg_ctl"),
                             {QStringLiteral("stop"), QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                              QStringLiteral("-m"), immediate ? QStringLiteral("immediate") : QStringLiteral("fast"),
                              QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data"))},
                             &output);
    // If the stop fails, m_bRunning stays true, so the destructor tries again with an immediate
    // stop.
    if (stopped)
        m_bRunning = false;
    else if (error)
        *error = QStringLiteral("pg_ctl stop failed: %1").arg(output);
    return stopped;
}

bool ScratchPostgres::CreateDatabase(const QString& name, QString* error)
{
    // Restricting the name to this pattern keeps it free of anything createdb could read as an
    // option or quoting.
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9_]+$"));
    if (!plain.match(name).hasMatch()) {
        *error = QStringLiteral("%1 is not a plain database name.").arg(name);
        return false;
    }
    QString output;
    if (!Run(QStringLiteral("createdb"),
             {QStringLiteral("-h"), SocketDir(), QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-U"),
              User(), name},
             &output)) {
        *error = QStringLiteral("createdb %1 failed: %2").arg(name, output);
        return false;
    }
    return true;
}

} // namespace testsupport
