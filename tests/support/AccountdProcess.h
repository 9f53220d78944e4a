#pragma once

// A corvane-accountd for tests: a throwaway certificate authority with the server certificates the cases need
// (made with openssl), and the server itself as a process on a free port, stopped with SIGTERM when it goes.
// Tests that use it depend on corvane-accountd and local_service_data.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QtDebug>

namespace testsupport {

// The demo accounts beside the test programs, as the build copies them.
inline QString DemoAccountsFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Resources/data/demo_accounts.json"));
}

// A throwaway certificate authority and the server certificates the cases need, made with openssl.
class Pki
{
public:
    bool Make(const QString& folder)
    {
        m_dir = QDir(folder);
        const QString san = QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1");
        return Write(QStringLiteral("ca.cnf"), "[ca]\ndefault_ca = own\n[own]\ndatabase = index.txt\n"
                                               "new_certs_dir = .\nserial = serial\ndefault_md = sha256\n"
                                               "policy = any\ncopy_extensions = copy\n[any]\ncommonName = supplied\n")
            && Write(QStringLiteral("index.txt"), "") && Write(QStringLiteral("serial"), "01\n")
            && Openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
                        "-days", "2", "-subj", "/CN=Corvane test authority"})
            && Signed(QStringLiteral("server"), san, {"-days", "2"})
            && Signed(QStringLiteral("elsewhere"), QStringLiteral("subjectAltName=DNS:elsewhere.invalid"), {"-days", "2"})
            && Signed(QStringLiteral("expired"), san, {"-startdate", "20200101000000Z", "-enddate", "20200102000000Z"})
            && Openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "stranger.key", "-out",
                        "stranger.pem", "-days", "2", "-subj", "/CN=localhost", "-addext", san});
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

private:
    bool Write(const QString& name, const char* text)
    {
        QFile file(Path(name));
        return file.open(QIODevice::WriteOnly) && file.write(text) >= 0;
    }

    bool Openssl(const QStringList& args)
    {
        QProcess openssl;
        openssl.setWorkingDirectory(m_dir.path());
        openssl.start(QStringLiteral("openssl"), args);
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
            qWarning().noquote() << "openssl" << args.join(QLatin1Char(' ')) << "failed:" << openssl.readAllStandardError();
            return false;
        }
        return true;
    }

    // A key and a certificate for `name`, signed by the authority with the given validity.
    bool Signed(const QString& name, const QString& extension, const QStringList& validity)
    {
        if (!Write(name + QStringLiteral(".ext"), (extension + QLatin1Char('\n')).toUtf8().constData()))
            return false;
        return Openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out", name + ".csr",
                        "-subj", "/CN=" + name})
            && Openssl(QStringList{"ca", "-batch", "-config", "ca.cnf", "-cert", "ca.pem", "-keyfile", "ca.key",
                                   "-in", name + ".csr", "-out", name + ".pem", "-notext", "-extfile", name + ".ext"}
                       + validity);
    }

    QDir m_dir;
};

// One corvane-accountd (beside the test program), stopped with SIGTERM when it goes.
class Accountd
{
public:
    ~Accountd() { Stop(); }

    // Starts on 127.0.0.1 (port 0: a free one) with the certificate `name` of the Pki; the port it took, or 0.
    int Start(const Pki& pki, const QString& name, const QString& dataDir, int port = 0,
              const QStringList& extra = QStringList())
    {
        return StartWith(QStringList{"--listen", QStringLiteral("127.0.0.1:%1").arg(port), "--cert",
                                     pki.Path(name + ".pem"), "--key", pki.Path(name + ".key"), "--database", dataDir,
                                     "--demo-accounts", DemoAccountsFile()}
                         + extra);
    }

    int StartWith(const QStringList& args)
    {
        m_process.setProgram(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("corvane-accountd")));
        m_process.setArguments(args);
        m_process.start();
        QByteArray out;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000 && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(200);
            out += m_process.readAllStandardOutput();
            const int at = out.indexOf("listening on 127.0.0.1:");
            if (at >= 0 && out.indexOf('\n', at) > at)
                return out.mid(at + 23, out.indexOf('\n', at) - at - 23).toInt();
        }
        qWarning().noquote() << "corvane-accountd did not start:" << Log();
        return 0;
    }

    // What it wrote to stderr so far: its log.
    QByteArray Log()
    {
        m_log += m_process.readAllStandardError();
        return m_log;
    }

    void Stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(15000))
            m_process.kill();
        m_process.waitForFinished();
    }

    // SIGKILL: gone at once, nothing drained.
    void Kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished();
    }

    qint64 Pid() const { return m_process.processId(); }
    QProcess& Process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_log;
};

} // namespace testsupport
