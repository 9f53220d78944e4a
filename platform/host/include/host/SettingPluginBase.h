#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

// Data reader and writer for items that keep no setting value.
QVariant doNothing();
void setNothing(const QVariant&);

// One item of the host's settings window: its key, its display name key and the key of the factory that
// creates its page.
struct SettingItemDataAndFunction
{
    QString strKey;
    QString strName;
    QString strWidgetKey;
    std::function<QVariant()> reader = doNothing;
    std::function<void(const QVariant&)> writer = setNothing;
};

// A plugin's contribution to the settings window.
class SettingPluginBase : public QObject
{
    Q_OBJECT
public:
    explicit SettingPluginBase(QObject* parent = nullptr) : QObject(parent) {}

    virtual void InitSettingItems() {}
    virtual bool IsSettingEnabled() { return true; }
    virtual QString transferSettingName(const QString& name) { return name; }

    void setPluginName(const QString& name) { m_strPluginName = name; }
    QString pluginName() const { return m_strPluginName; }
    void addSettingItem(const SettingItemDataAndFunction& item) { m_items.append(item); }
    const QList<SettingItemDataAndFunction>& settingItems() const { return m_items; }

private:
    QString m_strPluginName;
    QList<SettingItemDataAndFunction> m_items;
};
