#pragma once

#include "host/CUILogicModuleBase.h"
#include "plugin/ModuleSingleton.h"

#include <QSharedMemory>
#include <QString>

#include <memory>

// Publishes the login state for OEM programs in a shared-memory segment (switch "general.enable_oem_shm"):
// a zero-terminated 8-bit text, {AccountState: "login", Account: "<account>"} after a login,
// {AccountState: "logout", Account: ""} after a logout, and all zero bytes at start-up, after a failed login
// and while an enterprise choice is pending. The segment is 1024 bytes when this module creates it; an
// existing segment is reused with its own size.
//
// The segment's native key is "85F62FC1-6570-4C6E-BC25-7821D563AF15". On Windows that name is the key
// itself. On Unix a native key is the path of a file that names a System V segment, so the key is
// "/tmp/85F62FC1-6570-4C6E-BC25-7821D563AF15" (the file is created when missing). The segment is
// readable by the same user only; programs without Qt find it with ftok(path, 'Q') and shmget. Writes take
// no lock: a native key carries no semaphore, and readers stop at the first zero byte.
class OemShmHandler : public CUILogicModuleBase, public ModuleSingleton<OemShmHandler>
{
    Q_OBJECT
    friend class ModuleSingleton<OemShmHandler>;

public:
    static constexpr int kSegmentSize = 1024;

    void InitModule() override;
    void UninitModule() override;

    // The key every client and OEM program uses on this platform.
    static QString DefaultNativeKey();
    // Another key, before InitModule (tests keep clear of a running client).
    void SetNativeKey(const QString& key) { m_strNativeKey = key; }
    QString NativeKey() const { return m_strNativeKey; }

    static QString LoginStateText(const QString& account);
    static QString LogoutStateText();

    // Zeroes the segment (creating or attaching it first) and writes the text when it fits.
    void WriteState(const QString& text);

public slots:
    void OnLoginSuccessed();
    void OnLogoutDone();
    void OnLoginStateCleared();

private:
    OemShmHandler() = default;

    bool EnsureKeyFile() const;
    bool CreateOrAttach();
    void NewSegmentHandle();

    std::unique_ptr<QSharedMemory> m_pShareMemory;
    QString m_strNativeKey = DefaultNativeKey();
};
