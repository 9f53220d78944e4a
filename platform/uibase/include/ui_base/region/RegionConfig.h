#pragma once

#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>

// Which features the client offers in the user's region. The table names, per view ("region"), the
// actions offered there, in display order:
//   {"regions": {"account.view.login.more_menu": ["shared_feedback", ...]}, "disabled_actions": [...]}
// A view the table does not name offers everything. The built-in table ships with the library; a host can
// load its own.
class RegionConfig
{
public:
    static RegionConfig& Instance();

    // Replace the table; false (table unchanged) when the text is not a table.
    bool LoadFromFile(const QString& path);
    bool LoadFromJson(const QByteArray& json);
    bool SetTable(const QJsonObject& table);
    // Back to the built-in table.
    void Reset();

    // Actions of a view in order; empty when the table does not name the view.
    QStringList GetRegionByName(const QString& region) const;
    bool HasRegion(const QString& region) const { return m_regions.contains(region); }
    // Whether the view offers the action. A view missing from the table offers it unless bStrict.
    bool JudgeIfActionInRegion(const QString& region, const QString& action, bool bStrict = false) const;
    // Whether the action is offered anywhere: true unless the table disables it.
    bool JudgeIfActionInRegion(const QString& action) const;

private:
    RegionConfig();

    QHash<QString, QStringList> m_regions;
    QSet<QString> m_disabled;
};

bool modRegionConfig_JudgeIfActionInRegion(const QString& action);
bool modRegionConfig_JudgeIfActionInRegion(const QString& region, const QString& action, bool bStrict = false);
QStringList modRegionConfig_GetRegionByName(const QString& region);

namespace modRegionConfig {
inline bool JudgeIfActionInRegion(const QString& region, const QString& action, bool bStrict = false)
{
    return RegionConfig::Instance().JudgeIfActionInRegion(region, action, bStrict);
}
inline QStringList GetRegionByName(const QString& region)
{
    return RegionConfig::Instance().GetRegionByName(region);
}
} // namespace modRegionConfig
