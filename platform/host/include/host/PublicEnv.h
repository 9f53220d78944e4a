#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariant>

// The host's configuration by dotted key ("general.enable_sdk_imbed"). A read gives the stored value,
// else the shipped default for a fresh install, else the default passed by the caller. Writes are saved
// at once to "config.json" in the data folder.
class PublicEnv : public QObject
{
    Q_OBJECT
public:
    static PublicEnv* Instance();

    // Loads the stored values of `dataDir` and the shipped defaults file. A missing file is an empty
    // configuration; an unreadable or malformed one is set aside (renamed) with a log line.
    void Load(const QString& dataDir, const QString& defaultsFile);
    // Forgets everything in memory and detaches from any file (tests).
    void Reset();

    bool GetBool(const QString& key, bool defaultValue) const;
    int GetInt(const QString& key, int defaultValue) const;
    QString GetString(const QString& key, const QString& defaultValue = QString()) const;
    QVariant GetValue(const QString& key, const QVariant& defaultValue = QVariant()) const;
    bool Contains(const QString& key) const;

    void SetValue(const QString& key, const QVariant& value);
    void SetDefault(const QString& key, const QVariant& value);
    void Remove(const QString& key);

    QString ConfigFile() const { return m_strConfigFile; }

signals:
    void SignalValueChanged(const QString& key);

private:
    PublicEnv() = default;
    QJsonValue Lookup(const QString& key) const;
    void Save();

    QJsonObject m_values;
    QJsonObject m_defaults;
    QString m_strConfigFile;
    bool m_bSaved = true;   // the file holds m_values (the last save did not fail)
};
