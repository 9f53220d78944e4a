/*
 * Holds a table of which actions each region offers and a list of actions disabled everywhere,
 * read from JSON. The constructor runs Reset, which loads a built-in table from the resources.
 * LoadFromFile and LoadFromJson parse the input and hand a top-level object to SetTable, which
 * replaces both parts together or keeps the old ones. The module functions query the single shared
 * instance.
 */
#include "ui_base/region/RegionConfig.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
const char* const kBuiltInTable = ":/ui_base/region_default.json";
}

RegionConfig& RegionConfig::Instance()
{
    static RegionConfig instance;
    return instance;
}

RegionConfig::RegionConfig()
{
    Reset();
}

bool RegionConfig::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ZV_LOG(4, "RegionConfig", "Region table {} unreadable: {}.", path, file.errorString());
        return false;
    }
    return LoadFromJson(file.readAll());
}

bool RegionConfig::LoadFromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        ZV_LOG(4, "RegionConfig", "Region table malformed at {}: {}.", error.offset, error.errorString());
        return false;
    }
    if (!doc.isObject()) {
        ZV_LOG(4, "RegionConfig", "Region table is not an object, kept the old one.");
        return false;
    }
    return SetTable(doc.object());
}

bool RegionConfig::SetTable(const QJsonObject& table)
{
    const QJsonValue regionsValue = table.value(QStringLiteral("regions"));
    const QJsonValue disabledValue = table.value(QStringLiteral("disabled_actions"));
    // An absent key is accepted and reads as empty, so a table with neither key clears both parts;
    // a key of the wrong type rejects the whole table.
    if ((!regionsValue.isUndefined() && !regionsValue.isObject())
        || (!disabledValue.isUndefined() && !disabledValue.isArray())) {
        ZV_LOG(4, "RegionConfig", "Region table has the wrong shape, kept the old one.");
        return false;
    }
    QHash<QString, QStringList> regions;
    const QJsonObject regionsObject = regionsValue.toObject();
    // The new table is built aside and swapped in only at the end, so a refused table leaves the
    // current one untouched; bad regions and non-string actions are skipped rather than failing
    // it.
    for (auto it = regionsObject.begin(); it != regionsObject.end(); ++it) {
        if (!it.value().isArray()) {
            ZV_LOG(4, "RegionConfig", "Region {} is not a list, skipped.", it.key());
            continue;
        }
        QStringList actions;
        const QJsonArray array = it.value().toArray();
        for (const QJsonValue& action : array) {
            if (action.isString())
                actions << action.toString();
        }
        regions.insert(it.key(), actions);
    }
    QSet<QString> disabled;
    const QJsonArray disabledArray = disabledValue.toArray();
    for (const QJsonValue& action : disabledArray) {
        if (action.isString())
            disabled.insert(action.toString());
    }
    m_regions = regions;
    m_disabled = disabled;
    return true;
}

void RegionConfig::Reset()
{
    // Cleared before loading, so if the built-in table cannot be read nothing is restricted and no
    // action is disabled.
    m_regions.clear();
    m_disabled.clear();
    QFile file(QString::fromLatin1(kBuiltInTable));
    if (!file.open(QIODevice::ReadOnly) || !LoadFromJson(file.readAll()))
        ZV_LOG(1, "RegionConfig", "Built-in region table missing; every action is offered.");
}

QStringList RegionConfig::GetRegionByName(const QString& region) const
{
    return m_regions.value(region);
}

bool RegionConfig::JudgeIfActionInRegion(const QString& region, const QString& action, bool bStrict) const
{
    // The disabled list wins over any region. A region missing from the table allows every action
    // unless bStrict is set; an unknown region with bStrict false returns true.
    if (m_disabled.contains(action))
        return false;
    const auto it = m_regions.constFind(region);
    if (it == m_regions.constEnd())
        return !bStrict;
    return it.value().contains(action);
}

bool RegionConfig::JudgeIfActionInRegion(const QString& action) const
{
    // Without a region, only the disabled list is consulted.
    return !m_disabled.contains(action);
}

bool modRegionConfig_JudgeIfActionInRegion(const QString& action)
{
    return RegionConfig::Instance().JudgeIfActionInRegion(action);
}

bool modRegionConfig_JudgeIfActionInRegion(const QString& region, const QString& action, bool bStrict)
{
    return RegionConfig::Instance().JudgeIfActionInRegion(region, action, bStrict);
}

QStringList modRegionConfig_GetRegionByName(const QString& region)
{
    return RegionConfig::Instance().GetRegionByName(region);
}
