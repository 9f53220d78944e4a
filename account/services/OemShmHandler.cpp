#include "services/OemShmHandler.h"

#include "login/AccountLoginHelper.h"
#include "services/AccountAbilityHelper.h"

#include "host/PublicEnv.h"
#include "ui_base/log/LogWrapperManager.h"

#include <QDir>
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
    m_shareMemory.setNativeKey(m_strNativeKey);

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
    if (m_shareMemory.isAttached())
        m_shareMemory.detach();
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

    if (!m_shareMemory.isAttached()) {
        EnsureKeyFile();
        m_shareMemory.create(kSegmentSize, QSharedMemory::ReadWrite);
        if (!m_shareMemory.isAttached())
            m_shareMemory.attach(QSharedMemory::ReadWrite);
    }
    if (m_shareMemory.isAttached())
        std::memset(m_shareMemory.data(), 0, static_cast<size_t>(m_shareMemory.size()));

    if (text.isEmpty())
        return;

    const QByteArray bytes = text.toUtf8();
    if (!m_shareMemory.isAttached() && !m_shareMemory.attach(QSharedMemory::ReadWrite))
        return;

    if (bytes.size() < m_shareMemory.size()) {
        std::memcpy(m_shareMemory.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
        return;
    }
    ZV_LOG(4, kTag, "IPC data no space need {}.", bytes.size());
}
