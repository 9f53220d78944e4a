/*
 * Keeps the process-wide default store behind a mutex. Each SetDefault call, even with the same
 * store or null, bumps a generation counter so that per-store log-once checks start over.
 */
#include "keystore/KeyStore.h"

#include <QMutex>
#include <QMutexLocker>

namespace keystore {

namespace {

QMutex g_mutex;
std::shared_ptr<KeyStore> g_default;
int g_generation = 0;

} // namespace

std::shared_ptr<KeyStore> KeyStore::Default()
{
    QMutexLocker lock(&g_mutex);
    return g_default;
}

void KeyStore::SetDefault(std::shared_ptr<KeyStore> store)
{
    QMutexLocker lock(&g_mutex);
    g_default = std::move(store);
    ++g_generation;
}

int KeyStore::DefaultGeneration()
{
    QMutexLocker lock(&g_mutex);
    return g_generation;
}

} // namespace keystore
