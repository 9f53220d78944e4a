/*
 * Keeps a shared-memory segment in step with the login state. The login, logout, failed-login and
 * enterprise-choice signals each end in WriteState, which attaches to or creates the segment on
 * first use, zeroes it and copies the UTF-8 text in. On Unix the native key is a file path. Before
 * a segment is touched, EnsureKeyFile and IsForeignSegment check that the key file, its folder and
 * any existing segment belong to the effective user alone. The handle in m_pShareMemory is
 * replaced on every create-or-attach attempt.
 */
#include "services/OemShmHandler.h"

#include "login/AccountLoginHelper.h"
#include "services/AccountAbilityHelper.h"

#include "host/PublicEnv.h"
#include "ui_base/log/LogWrapperManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const char kTag[] = "OemShmHandler";
// Used unchanged as the key on Windows and as the file name inside KeyFolder on Unix.
const char kKeyName[] = "85F62FC1-6570-4C6E-BC25-7821D563AF15";

} // namespace

QString OemShmHandler::DefaultNativeKey()
{
#ifdef Q_OS_WIN
    return QString::fromLatin1(kKeyName);
#else
    return QDir(KeyFolder()).filePath(QLatin1String(kKeyName));
#endif
}

#ifdef Q_OS_UNIX
bool OemShmHandler::IsOwnerOnlyFolder(const QString& path)
{
    struct stat st {};
    // lstat does not follow links, so a symbolic link to a directory fails S_ISDIR and is refused.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // A folder with mode 0700 owned by the effective user passes; a folder with mode 0750 fails
    // because of its group bits.
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

QString OemShmHandler::KeyFolder()
{
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && IsOwnerOnlyFolder(runtime))
        return runtime;
    // With an effective uid of 1000 and /tmp as the temp path, this gives /tmp/corvane-oem-1000,
    // which EnsureKeyFile creates with mode 0700.
    return QDir::tempPath() + QStringLiteral("/corvane-oem-") + QString::number(::geteuid());
}
#else
QString OemShmHandler::KeyFolder()
{
    return QString();
}
#endif

QString OemShmHandler::LoginStateText(const QString& account)
{
    // For the account "user01" this gives {AccountState: "login", Account: "user01"}; the account
    // is inserted as it is.
    return QStringLiteral("{AccountState: \"login\", Account: \"%1\"}").arg(account);
}

QString OemShmHandler::LogoutStateText()
{
    return QStringLiteral("{AccountState: \"logout\", Account: \"\"}");
}

void OemShmHandler::InitModule()
{
    ZV_LOG(8, kTag, "OemShmHandler::InitModule");
    // Gives the module a handle before any write; CreateOrAttach replaces it on each attempt.
    NewSegmentHandle();

    AccountLoginHelper* pLogin = AccountLoginHelper::GetInstance();
    connect(pLogin, &AccountLoginHelper::SignalLoginFailed, this, &OemShmHandler::OnLoginStateCleared,
            Qt::UniqueConnection);
    connect(pLogin, &AccountLoginHelper::SignalNeedSelecteEnterprise, this, &OemShmHandler::OnLoginStateCleared,
            Qt::UniqueConnection);
    connect(pLogin, &AccountLoginHelper::SignalLoginSuccessed, this, &OemShmHandler::OnLoginSuccessed,
            Qt::UniqueConnection);
    connect(pLogin, &AccountLoginHelper::SignalLogoutDone, this, &OemShmHandler::OnLogoutDone,
            Qt::UniqueConnection);

    // Whatever a crashed run left in the segment is replaced by the state as it is now.
    if (pLogin->IsLogged())
        OnLoginSuccessed();
    else
        WriteState(QString());
}

void OemShmHandler::UninitModule()
{
    ZV_LOG(8, kTag, "OemShmHandler::UninitModule");
    // Only the attachment is dropped; the login signals stay connected.
    if (m_pShareMemory && m_pShareMemory->isAttached())
        m_pShareMemory->detach();
}

void OemShmHandler::NewSegmentHandle()
{
    m_pShareMemory = std::make_unique<QSharedMemory>();
    m_pShareMemory->setNativeKey(m_strNativeKey);
}

bool OemShmHandler::CreateOrAttach()
{
    // On Unix a failed key-file check leaves the segment unattached, so WriteState writes nothing.
    if (!EnsureKeyFile())
        return false;
    // Looked at before attaching: letting go of a segment may remove it, and it is not ours to remove.
    if (IsForeignSegment()) {
        ZV_LOG(4, kTag, "Shared memory of key {} belongs to another user or is open to others; not used.",
               m_strNativeKey);
        return false;
    }
    // A QSharedMemory that has been through create() cannot create or attach again (its lock keeps an
    // error), so every attempt starts from a fresh handle.
    NewSegmentHandle();
    // Creation fails when a segment with this key already exists, or for other errors; the attach
    // path below handles both cases.
    if (!m_pShareMemory->create(kSegmentSize, QSharedMemory::ReadWrite)) {
        NewSegmentHandle();
        // Attaching takes the existing segment's own size, which may differ from kSegmentSize.
        if (!m_pShareMemory->attach(QSharedMemory::ReadWrite))
            return false;
        // Someone may have made it between the look and the attach.
        if (IsForeignSegment()) {
            ZV_LOG(4, kTag, "Shared memory of key {} belongs to another user or is open to others; not used.",
                   m_strNativeKey);
            m_pShareMemory->detach();
            return false;
        }
    }
    return true;
}

bool OemShmHandler::IsForeignSegment() const
{
#ifdef Q_OS_UNIX
    // The segment QSharedMemory names after a native key.
    const key_t key = ::ftok(QFile::encodeName(m_strNativeKey).constData(), 'Q');
    // shmget with size 0 and no flags only looks up an existing segment. A result of -1 means none
    // exists, and with nothing to clash with, the segment is not foreign.
    const int id = key == -1 ? -1 : ::shmget(key, 0, 0);
    if (id == -1)
        return false;
    struct shmid_ds ds {};
    // A segment we may not even look at is someone else's.
    if (::shmctl(id, IPC_STAT, &ds) != 0)
        return true;
    // Both the owner and the creator must be the effective user, and no group or other permission
    // bit may be set.
    return ds.shm_perm.uid != ::geteuid() || ds.shm_perm.cuid != ::geteuid() || (ds.shm_perm.mode & 077) != 0;
#else
    return false;
#endif
}

void OemShmHandler::OnLoginSuccessed()
{
    const auto info = AccountAbilityHelper::GetInstance()->GetCurLoginUserInfo();
    // The account is read from AccountAbilityHelper at the time of the signal.
    WriteState(LoginStateText(QString::fromStdString(info.account)));
}

void OemShmHandler::OnLogoutDone()
{
    WriteState(LogoutStateText());
}

void OemShmHandler::OnLoginStateCleared()
{
    // An empty text leaves the segment all zero.
    WriteState(QString());
}

bool OemShmHandler::EnsureKeyFile() const
{
#ifdef Q_OS_WIN
    return true;
#else
    const QString folder = QFileInfo(m_strNativeKey).absolutePath();
    // The folder checks apply only to the default key; a key set through SetNativeKey keeps its
    // folder as given.
    if (m_strNativeKey == DefaultNativeKey()) {
        // Our own folder, made owner-only when it is not there yet.
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) {
            ZV_LOG(4, kTag, "Can not create shared memory key folder {}: {}.", folder, std::strerror(errno));
            return false;
        }
        // EEXIST was let through above because this check rejects a folder that someone else made
        // first.
        if (!IsOwnerOnlyFolder(folder)) {
            ZV_LOG(4, kTag, "Shared memory key folder {} is not ours alone; the login state is not published.",
                   folder);
            return false;
        }
    }
    // O_NOFOLLOW makes the open fail on a symbolic link, and O_CREAT makes the file with mode 0600
    // on first run. The fstat below runs on this descriptor, so the file checked is the one that
    // was opened.
    const int fd = ::open(QFile::encodeName(m_strNativeKey).constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    if (fd < 0) {
        ZV_LOG(4, kTag, "Can not create shared memory key file {}: {}.", m_strNativeKey, std::strerror(errno));
        return false;
    }
    struct stat st {};
    const bool bOurs = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    ::close(fd);
    if (!bOurs) {
        ZV_LOG(4, kTag, "Shared memory key file {} belongs to another user; the login state is not published.",
               m_strNativeKey);
        return false;
    }
    return true;
#endif
}

void OemShmHandler::WriteState(const QString& text)
{
    // With the switch off, nothing is created, attached or written.
    if (!PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_oem_shm"), false))
        return;

    if (!m_pShareMemory || !m_pShareMemory->isAttached())
        CreateOrAttach();
    if (!m_pShareMemory)
        return;
    QSharedMemory& attached = *m_pShareMemory;
    // The whole segment is zeroed first, so a shorter text leaves no tail of an earlier, longer
    // one.
    if (attached.isAttached())
        std::memset(attached.data(), 0, static_cast<size_t>(attached.size()));

    if (text.isEmpty())
        return;

    const QByteArray bytes = text.toUtf8();
    if (!attached.isAttached())
        return;

    // The comparison is strictly less, so at least one zero byte follows the text. In a 1024-byte
    // segment up to 1023 bytes fit, and a 1024-byte text leaves the segment all zero.
    if (bytes.size() < attached.size()) {
        std::memcpy(attached.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
        return;
    }
    ZV_LOG(4, kTag, "IPC data no space need {}.", bytes.size());
}
