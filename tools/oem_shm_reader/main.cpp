// Prints the login state the client publishes for OEM programs, e.g.
//   {AccountState: "login", Account: "13800000000"}
// An empty line means nobody is signed in (or the client has not published yet).
// Exit codes: 0 read, 1 no segment (client not running or publication switched off), 2 usage.

#include <QCoreApplication>
#include <QSharedMemory>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace {

QString DefaultKey()
{
#ifdef Q_OS_WIN
    return QStringLiteral("85F62FC1-6570-4C6E-BC25-7821D563AF15");
#else
    // A native key on Unix is the path of the file the segment is named after.
    return QStringLiteral("/tmp/85F62FC1-6570-4C6E-BC25-7821D563AF15");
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
    QSharedMemory segment;
    segment.setNativeKey(args.isEmpty() ? DefaultKey() : args.first());
    if (!segment.attach(QSharedMemory::ReadOnly)) {
        err << "no login state published: " << segment.errorString() << '\n';
        return 1;
    }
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
