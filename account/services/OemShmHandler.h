#pragma once

#include "host/CUILogicModuleBase.h"
#include "plugin/ModuleSingleton.h"

#include <QSharedMemory>
#include <QString>

#include <memory>

// Publishes the login state for OEM programs in a shared-memory segment (switch "general.enable_oem_shm"):
// a zero-terminated 8-bit text, {AccountState: "login", Account: "<account>"} after a login,
// {AccountState: "logout", Account: ""} after a logout, and all zero bytes at start-up (unless a user is already signed in), after a failed login
// and while an enterprise choice is pending. The segment is 1024 bytes when this module creates it; an
// existing segment is reused with its own size.
//
// The segment's native key ends in "85F62FC1-6570-4C6E-BC25-7821D563AF15". On Windows that name is the key
// itself. On Unix a native key is the path of a file that names a System V segment; the file lives in the
// user's runtime folder ($XDG_RUNTIME_DIR when it is the user's alone, else "<temp>/corvane-oem-<uid>", made
// owner-only), so no other user can create it first. Programs without Qt find the segment with
// ftok(path, 'Q') and shmget. The segment is created owner-only; a key file or segment that belongs to
// another user, or a segment open to others, is refused (logged) and nothing is published. Writes take no
// lock: a native key carries no semaphore, and readers stop at the first zero byte. At start the current
// state replaces whatever a previous run left.
class OemShmHandler : public CUILogicModuleBase, public ModuleSingleton<OemShmHandler>
{
    Q_OBJECT
    friend class ModuleSingleton<OemShmHandler>;

public:
    static constexpr int kSegmentSize = 1024;

    void InitModule() override;
    void UninitModule() override;

    // The key every client and OEM program of this user uses on this platform.
    static QString DefaultNativeKey();
    // The folder of the default key file (Unix).
    static QString KeyFolder();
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
    // A segment of the key exists and belongs to another user or is open to others.
    bool IsForeignSegment() const;
#ifdef Q_OS_UNIX
    static bool IsOwnerOnlyFolder(const QString& path);
#endif
    bool CreateOrAttach();
    void NewSegmentHandle();

    std::unique_ptr<QSharedMemory> m_pShareMemory;
    QString m_strNativeKey = DefaultNativeKey();
};
