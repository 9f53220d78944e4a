// What the installation keys read from outside: the note beside a key file (its check value) and the
// keychain's answer for a key. A keychain answer that is not the key never replaces it, and no answer
// removes a key file that holds another key.
#include "FuzzSupport.h"

#include "keystore/InstallationKey.h"
#include "keystore/KeyStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using keystore::InstallationKey;
using keystore::KeyStore;

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Answers whatever the input says, once.
class ScriptedStore : public KeyStore
{
public:
    QString Name() const override { return QStringLiteral("fuzz store"); }
    Status Read(const QString&, QByteArray* secret) override
    {
        *secret = answer;
        return status;
    }
    bool Write(const QString&, const QByteArray& secret) override
    {
        written = secret;
        return bWrites;
    }

    Status status = Status::Missing;
    QByteArray answer;
    QByteArray written;
    bool bWrites = false;
};

QTemporaryDir* g_dir = nullptr;
const QByteArray kFileKey(32, '\x11');

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    g_dir = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = InputBytes(data, size);
    const QList<QByteArray> parts = SplitInput(input, 2);
    const QByteArray noteText = parts.at(0);

    // The note: a check value is 64 lower-case hex digits or nothing.
    const QByteArray check = InstallationKey::CheckInNote(noteText);
    Check(check.isEmpty() || check.size() == 64);
    for (const char c : check)
        Check((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));

    // The keychain's answer, with the key in its file or moved (the note above beside it).
    const QByteArray answer = parts.at(1);
    const int flags = answer.isEmpty() ? 0 : static_cast<unsigned char>(answer.at(0));
    const QString keyPath = QDir(g_dir->path()).filePath(QStringLiteral("fuzz.key"));
    QFile::remove(keyPath);
    QFile::remove(keyPath + QStringLiteral(".in-keychain"));
    const bool bFile = flags & 1;
    if (bFile)
        Check(WriteFile(keyPath, kFileKey));
    if (flags & 2)
        Check(WriteFile(keyPath + QStringLiteral(".in-keychain"), noteText));
    auto store = std::make_shared<ScriptedStore>();
    store->status = KeyStore::Status((flags >> 2) % 3);
    store->answer = answer.mid(1);
    store->bWrites = flags & 32;
    InstallationKey key(keyPath, 32, store);
    QByteArray got;
    const KeyStore::Status status = key.FromKeychain(&got, [](const QByteArray& k) { return k.at(0) == '\x22'; });
    if (status == KeyStore::Status::Found) {
        Check(got.size() == 32);
        Check(got == kFileKey || got == store->answer);
    } else {
        Check(got.isEmpty());
    }
    // A key file goes only when the keychain holds that very key.
    if (bFile && !QFile::exists(keyPath))
        Check(store->answer == kFileKey);
    return 0;
}
