// A keychain module that plays a desktop keychain in memory: entries are kept for the process, and a read
// that follows a write (the read-back of a key's move) takes CORVANE_FAKE_KEYCHAIN_READBACK_MS to answer.

#include "KeychainModuleApi.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

namespace {

QMutex g_mutex;
QHash<QString, QByteArray> g_entries;
bool g_justWritten = false;

} // namespace

extern "C" {

int zvkeychain_run(int op, const QString* service, const QString* name, QByteArray* secret, QString*)
{
    const QString key = *service + QLatin1Char('/') + *name;
    if (op == ZvKeychainWrite) {
        QMutexLocker lock(&g_mutex);
        g_entries.insert(key, *secret);
        g_justWritten = true;
        return ZvKeychainDone;
    }
    bool bReadBack = false;
    {
        QMutexLocker lock(&g_mutex);
        bReadBack = g_justWritten;
        g_justWritten = false;
    }
    if (bReadBack)
        QThread::msleep(qEnvironmentVariableIntValue("CORVANE_FAKE_KEYCHAIN_READBACK_MS"));
    QMutexLocker lock(&g_mutex);
    const auto found = g_entries.constFind(key);
    if (found == g_entries.constEnd())
        return ZvKeychainNotFound;
    *secret = found.value();
    return ZvKeychainDone;
}

} // extern "C"
