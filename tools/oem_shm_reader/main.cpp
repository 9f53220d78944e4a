// Prints the login state the client publishes for OEM programs, e.g.
//   {AccountState: "login", Account: "13800000000"}
// An empty line means nobody is signed in (or the client has not published yet).
// Exit codes: 0 read, 1 no segment (client not running or publication switched off), 2 usage.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSharedMemory>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const char kKeyName[] = "85F62FC1-6570-4C6E-BC25-7821D563AF15";

#ifdef Q_OS_UNIX
bool IsOwnerOnlyFolder(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// Only a segment of this user, closed to others, carries the client's state.
bool SegmentIsOurs(const QString& key)
{
    const key_t unixKey = ::ftok(QFile::encodeName(key).constData(), 'Q');
    const int id = unixKey == -1 ? -1 : ::shmget(unixKey, 0, 0);
    struct shmid_ds ds {};
    if (id == -1 || ::shmctl(id, IPC_STAT, &ds) != 0)
        return false;
    return ds.shm_perm.uid == ::geteuid() && ds.shm_perm.cuid == ::geteuid() && (ds.shm_perm.mode & 077) == 0;
}
#endif

QString DefaultKey()
{
#ifdef Q_OS_WIN
    return QString::fromLatin1(kKeyName);
#else
    // A native key on Unix is the path of the file the segment is named after, in the user's runtime folder.
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    const QString folder = !runtime.isEmpty() && IsOwnerOnlyFolder(runtime)
        ? runtime
        : QDir::tempPath() + QStringLiteral("/corvane-oem-") + QString::number(::geteuid());
    return QDir(folder).filePath(QLatin1String(kKeyName));
#endif
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.size() > 1 || (args.size() == 1 && args.first().startsWith(QLatin1Char('-')))) {
        err << "usage: oem_shm_reader [native-key]\n";
        return 2;
    }
    const QString key = args.isEmpty() ? DefaultKey() : args.first();
    QSharedMemory segment;
    segment.setNativeKey(key);
    if (!segment.attach(QSharedMemory::ReadOnly)) {
        err << "no login state published: " << segment.errorString() << '\n';
        return 1;
    }
#ifdef Q_OS_UNIX
    if (!SegmentIsOurs(key)) {
        segment.detach();
        err << "the segment of " << key << " belongs to another user or is open to others; not read\n";
        return 1;
    }
#endif
    const char* data = static_cast<const char*>(segment.constData());
    const int size = segment.size();
    const void* end = std::memchr(data, 0, static_cast<size_t>(size));
    const int length = end ? static_cast<int>(static_cast<const char*>(end) - data) : size;
    const QByteArray text(data, length);
    segment.detach();

    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}
