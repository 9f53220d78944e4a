#include "services/OemShmHandler.h"

#include "login/AccountLoginHelper.h"
#include "services/AccountAbilityHelper.h"

#include "host/PublicEnv.h"
#include "ui_base/log/LogWrapperManager.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

const char kTag[] = "OemShmHandler";
const char kKeyName[] = "85F62FC1-6570-4C6E-BC25-7821D563AF15";

} // namespace

QString OemShmHandler::DefaultNativeKey()
{
#ifdef Q_OS_WIN
    return QString::fromLatin1(kKeyName);
#else
    return QStringLiteral("/tmp/") + QLatin1String(kKeyName);
#endif
}

QString OemShmHandler::LoginStateText(const QString& account)
{
    return QStringLiteral("{AccountState: \"login\", Account: \"%1\"}").arg(account);
}

QString OemShmHandler::LogoutStateText()
{
    return QStringLiteral("{AccountState: \"logout\", Account: \"\"}");
}

void OemShmHandler::InitModule()
{
    ZV_LOG(8, kTag, "OemShmHandler::InitModule");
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

    WriteState(QString());
}

void OemShmHandler::UninitModule()
{
    ZV_LOG(8, kTag, "OemShmHandler::UninitModule");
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
    EnsureKeyFile();
    // A QSharedMemory that has been through create() cannot create or attach again (its lock keeps an
    // error), so every attempt starts from a fresh handle.
    NewSegmentHandle();
    if (m_pShareMemory->create(kSegmentSize, QSharedMemory::ReadWrite))
        return true;
    NewSegmentHandle();
    return m_pShareMemory->attach(QSharedMemory::ReadWrite);
}

void OemShmHandler::OnLoginSuccessed()
{
    const auto info = AccountAbilityHelper::GetInstance()->GetCurLoginUserInfo();
    WriteState(LoginStateText(QString::fromStdString(info.account)));
}

void OemShmHandler::OnLogoutDone()
{
    WriteState(LogoutStateText());
}

void OemShmHandler::OnLoginStateCleared()
{
    WriteState(QString());
}

bool OemShmHandler::EnsureKeyFile() const
{
#ifdef Q_OS_WIN
    return true;
#else
    if (QFileInfo::exists(m_strNativeKey))
        return true;
    QFile keyFile(m_strNativeKey);
    if (keyFile.open(QIODevice::WriteOnly))
        return true;
    ZV_LOG(4, kTag, "Can not create shared memory key file {}: {}.", m_strNativeKey, keyFile.errorString());
    return false;
#endif
}

void OemShmHandler::WriteState(const QString& text)
{
    if (!PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_oem_shm"), false))
        return;

    if (!m_pShareMemory || !m_pShareMemory->isAttached())
        CreateOrAttach();
    QSharedMemory& attached = *m_pShareMemory;
    if (attached.isAttached())
        std::memset(attached.data(), 0, static_cast<size_t>(attached.size()));

    if (text.isEmpty())
        return;

    const QByteArray bytes = text.toUtf8();
    if (!attached.isAttached() && !attached.attach(QSharedMemory::ReadWrite))
        return;

    if (bytes.size() < attached.size()) {
        std::memcpy(attached.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
        return;
    }
    ZV_LOG(4, kTag, "IPC data no space need {}.", bytes.size());
}
