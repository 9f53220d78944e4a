// The keychain module: the only code of ours that links QtKeychain (and through it the Secret Service's D-Bus
// client). Opened by KeychainKeyStore on the first keychain access; see KeychainModuleApi.h.

#include "KeychainModuleApi.h"

#include <QEventLoop>
#include <QObject>

#include <qt5keychain/keychain.h>

#include <memory>

extern "C" {

int zvkeychain_run(int op, const QString* service, const QString* name, QByteArray* secret, QString* message)
{
    std::unique_ptr<QKeychain::Job> job;
    if (op == ZvKeychainRead)
        job.reset(new QKeychain::ReadPasswordJob(*service));
    else {
        auto* write = new QKeychain::WritePasswordJob(*service);
        write->setBinaryData(*secret);
        job.reset(write);
    }
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(*name);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job.get(), &QKeychain::Job::finished, &loop, [&loop, &finished]() {
        finished = true;
        loop.quit();
    });
    job->start();
    if (!finished)
        loop.exec();
    switch (job->error()) {
    case QKeychain::NoError:
        if (op == ZvKeychainRead)
            *secret = static_cast<QKeychain::ReadPasswordJob*>(job.get())->binaryData();
        return ZvKeychainDone;
    case QKeychain::EntryNotFound:
        return ZvKeychainNotFound;
    default:
        *message = job->errorString();
        return ZvKeychainFailed;
    }
}

} // extern "C"
