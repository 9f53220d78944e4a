#pragma once

#include <QFrame>
#include <QList>
#include <QString>

class zvPushButton;
class QHBoxLayout;

// Row of text tabs, each named by an action ("PASSWORD_LOGIN"). A click only reports the action; the owner
// decides and confirms with SetCurrentAction, unless auto-switching is on. The current tab's button has
// the dynamic property "selected" = true.
class CBaseTabWidget : public QFrame
{
    Q_OBJECT
public:
    explicit CBaseTabWidget(QWidget* parent = nullptr, const QString& name = QString());

    void AddTab(const QString& action, const QString& textOrKey);
    void RemoveTab(const QString& action);
    int TabCount() const { return m_tabs.size(); }
    QStringList Actions() const;
    zvPushButton* TabButton(const QString& action) const;

    void SetCurrentAction(const QString& action);
    QString CurrentAction() const { return m_strCurrent; }
    // When on, a click makes its tab current before the signal goes out.
    void SetAutoSwitch(bool bAuto) { m_bAutoSwitch = bAuto; }

signals:
    void SignalOnTabClickChange(const QString& action);

private:
    struct Tab
    {
        QString action;
        zvPushButton* button = nullptr;
    };
    void RefreshSelection();

    QHBoxLayout* m_pLayout = nullptr;
    QList<Tab> m_tabs;
    QString m_strCurrent;
    bool m_bAutoSwitch = false;
};
