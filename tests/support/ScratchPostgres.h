#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// A throwaway PostgreSQL server for one test: initdb into a temporary folder, then pg_ctl on a private Unix
// socket folder and a free TCP port on 127.0.0.1; stopped (and its folder removed) with the object. As root
// (CI), which initdb refuses, the server runs as the `postgres` system user through runuser. Anyone may
// connect as the superuser `scratch` without a password.
class ScratchPostgres
{
public:
    // The folder of PostgreSQL's server programs (initdb, pg_ctl, createdb); empty when it is not installed.
    static QString BinDir();

    ScratchPostgres();
    ~ScratchPostgres();
    ScratchPostgres(const ScratchPostgres&) = delete;
    ScratchPostgres& operator=(const ScratchPostgres&) = delete;

    // Makes the cluster on first use and starts the server; a restart keeps its port.
    bool Start(QString* error);
    // `immediate` stops as a crash would (no checkpoint; recovery on the next start).
    bool Stop(QString* error = nullptr, bool immediate = false);
    bool IsRunning() const { return m_bRunning; }

    int Port() const { return m_port; }
    QString SocketDir() const;
    static QString User() { return QStringLiteral("scratch"); }
    // postgresql:///<database>?host=<socket folder>&port=<port>&user=scratch
    QString Url(const QString& database) const;
    // `name`: lower-case letters, digits and '_'.
    bool CreateDatabase(const QString& name, QString* error);
    // The server's log so far, for a failure's message.
    QString Log() const;

private:
    bool Run(const QString& tool, const QStringList& args, QString* output) const;
    bool InitCluster(QString* error);
    bool StartOn(int port, QString* output);

    QTemporaryDir m_dir;
    QString m_strBin;
    bool m_bAsPostgres = false;
    bool m_bInitialised = false;
    bool m_bRunning = false;
    int m_port = 0;
};

} // namespace testsupport
