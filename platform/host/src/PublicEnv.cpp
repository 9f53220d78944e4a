/*
 * Holds one process-wide JSON configuration: saved values from config.json in the data folder,
 * layered over defaults read from a separate file or set in code. Lookups try saved values first,
 * then defaults, and the typed getters convert through ConfigDocument. Every change to a saved
 * value is written back at once through QSaveFile. SignalValueChanged fires for each SetValue and
 * for each Remove that found the key.
 */
#include "host/PublicEnv.h"

#include "host/ConfigDocument.h"
#include "host/SafeFile.h"
#include "ui_base/log/LogWrapperManager.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

// Reads a JSON object file. A missing file is an empty object; a file that cannot be read or parsed is
// renamed aside so the user's data survives for inspection.
QJsonObject ReadObjectFile(const QString& path, bool setAsideWhenBad)
{
    QFile file(path);
    // A missing file is normal on a first start, so it gives an empty object without a log line.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        ZV_LOG(4, "PublicEnv", "Can not read configuration {}: {}; using defaults.", path, file.errorString());
        return {};
    }
    QJsonObject object;
    QString error;
    const bool bParsed = ConfigDocument::Parse(file.readAll(), &object, &error);
    file.close();
    if (bParsed)
        return object;
    ZV_LOG(4, "PublicEnv", "Configuration {} is not a JSON object ({}); using defaults.", path, error);
    // Only the user's file is moved aside; Load reads the defaults file with false.
    if (setAsideWhenBad) {
        const QString aside = SetFileAside(path);
        if (!aside.isEmpty())
            ZV_LOG(4, "PublicEnv", "Set the bad configuration aside as {}.", aside);
    }
    return {};
}

} // namespace

PublicEnv* PublicEnv::Instance()
{
    // Created on first use and never deleted, so the pointer stays valid until the process ends.
    static PublicEnv* instance = new PublicEnv;
    return instance;
}

void PublicEnv::Load(const QString& dataDir, const QString& defaultsFile)
{
    // An empty data folder leaves m_strConfigFile empty, which makes Save a no-op, so values then
    // live only in memory.
    m_defaults = defaultsFile.isEmpty() ? QJsonObject() : ReadObjectFile(defaultsFile, false);
    m_strConfigFile = dataDir.isEmpty() ? QString() : QDir(dataDir).filePath(QStringLiteral("config.json"));
    m_values = m_strConfigFile.isEmpty() ? QJsonObject() : ReadObjectFile(m_strConfigFile, true);
    // True means the file matches m_values, which holds right after reading it.
    m_bSaved = true;
}

void PublicEnv::Reset()
{
    m_values = {};
    m_defaults = {};
    m_strConfigFile.clear();
    m_bSaved = true;
}

QJsonValue PublicEnv::Lookup(const QString& key) const
{
    auto it = m_values.constFind(key);
    if (it != m_values.constEnd())
        return it.value();
    it = m_defaults.constFind(key);
    // Undefined marks absence, so a key stored as JSON null still counts as present in Contains.
    return it != m_defaults.constEnd() ? it.value() : QJsonValue(QJsonValue::Undefined);
}

bool PublicEnv::GetBool(const QString& key, bool defaultValue) const
{
    return ConfigDocument::ToBool(Lookup(key), defaultValue);
}

int PublicEnv::GetInt(const QString& key, int defaultValue) const
{
    return ConfigDocument::ToInt(Lookup(key), defaultValue);
}

QString PublicEnv::GetString(const QString& key, const QString& defaultValue) const
{
    return ConfigDocument::ToString(Lookup(key), defaultValue);
}

QVariant PublicEnv::GetValue(const QString& key, const QVariant& defaultValue) const
{
    const QJsonValue v = Lookup(key);
    return v.isUndefined() ? defaultValue : v.toVariant();
}

bool PublicEnv::Contains(const QString& key) const
{
    return !Lookup(key).isUndefined();
}

void PublicEnv::SetValue(const QString& key, const QVariant& value)
{
    const QJsonValue json = QJsonValue::fromVariant(value);
    const auto it = m_values.constFind(key);
    // Values set again at every start cost no synced write while the file holds them already.
    const bool bUnchanged = it != m_values.constEnd() && it.value() == json && m_bSaved;
    m_values.insert(key, json);
    if (!bUnchanged)
        Save();
    emit SignalValueChanged(key);
}

void PublicEnv::SetDefault(const QString& key, const QVariant& value)
{
    m_defaults.insert(key, QJsonValue::fromVariant(value));
}

void PublicEnv::Remove(const QString& key)
{
    if (!m_values.contains(key))
        return;
    m_values.remove(key);
    Save();
    emit SignalValueChanged(key);
}

void PublicEnv::Save()
{
    if (m_strConfigFile.isEmpty())
        return;
    QDir().mkpath(QFileInfo(m_strConfigFile).absolutePath());
    QSaveFile file(m_strConfigFile);
    // Cleared first so every early return leaves it false, and the next unchanged SetValue retries
    // the write.
    m_bSaved = false;
    if (!file.open(QIODevice::WriteOnly)) {
        ZV_LOG(4, "PublicEnv", "Can not write configuration {}: {}.", m_strConfigFile, file.errorString());
        return;
    }
    // Owner-only before a byte is written: it holds the sealed proxy password among others.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(m_values).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        ZV_LOG(4, "PublicEnv", "Can not save configuration {}: {}.", m_strConfigFile, file.errorString());
        return;
    }
    m_bSaved = true;
}
