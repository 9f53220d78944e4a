/*
 * Lays out a row of tab buttons, each keyed by an action string, and tracks the current action.
 * The selected tab is marked with a "selected" property for styling, and the change is announced
 * to accessibility clients. A click switches the tab only when m_bAutoSwitch is set, but
 * SignalOnTabClickChange is emitted every time.
 */
#include "ui_base/widget/CBaseTabWidget.h"

#include "ui_base/widget/AccessibilityHelper.h"
#include "ui_base/widget/UICommon.h"
#include "ui_base/widget/zvPushButton.h"

#include <QHBoxLayout>
#include <QVariant>

CBaseTabWidget::CBaseTabWidget(QWidget* parent, const QString& name) : QFrame(parent)
{
    setObjectName(name.isEmpty() ? QStringLiteral("CBaseTabWidget") : name);
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(24);
    // The trailing stretch keeps the tabs left-aligned; AddTab inserts each new button just before
    // it, so tabs keep their insertion order.
    m_pLayout->addStretch(1);
    AccessibilityHelper::SetRole(this, QAccessible::PageTabList);
}

void CBaseTabWidget::AddTab(const QString& action, const QString& textOrKey)
{
    // A duplicate action is ignored.
    if (TabButton(action))
        return;
    auto* button = new zvPushButton(this, QStringLiteral("TabBtn"));
    button->setFocusPolicy(Qt::TabFocus);
    AccessibilityHelper::SetRole(button, QAccessible::PageTab);
    button->setText(textOrKey);
    button->setProperty("action", action);
    m_pLayout->insertWidget(m_pLayout->count() - 1, button);
    m_tabs.append(Tab{action, button});
    connect(button, &QPushButton::clicked, this, [this, action]() {
        if (m_bAutoSwitch)
            SetCurrentAction(action);
        emit SignalOnTabClickChange(action);
    });
    // The first tab added becomes current.
    if (m_strCurrent.isEmpty())
        m_strCurrent = action;
    RefreshSelection();
}

void CBaseTabWidget::RemoveTab(const QString& action)
{
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs.at(i).action == action) {
            // deleteLater lets this run even from inside the button's own click handler.
            m_tabs.at(i).button->deleteLater();
            m_tabs.removeAt(i);
            break;
        }
    }
    if (m_strCurrent == action)
        m_strCurrent = m_tabs.isEmpty() ? QString() : m_tabs.first().action;
    RefreshSelection();
}

QStringList CBaseTabWidget::Actions() const
{
    QStringList actions;
    for (const Tab& tab : m_tabs)
        actions << tab.action;
    return actions;
}

zvPushButton* CBaseTabWidget::TabButton(const QString& action) const
{
    for (const Tab& tab : m_tabs) {
        if (tab.action == action)
            return tab.button;
    }
    return nullptr;
}

void CBaseTabWidget::SetCurrentAction(const QString& action)
{
    if (!TabButton(action))
        return;
    m_strCurrent = action;
    RefreshSelection();
}

void CBaseTabWidget::RefreshSelection()
{
    for (const Tab& tab : qAsConst(m_tabs)) {
        const bool selected = tab.action == m_strCurrent;
        // Unchanged buttons are skipped. A new button has no property yet, so isValid fails and it
        // is always styled once.
        if (tab.button->property("selected").toBool() == selected && tab.button->property("selected").isValid())
            continue;
        tab.button->setProperty("selected", selected);
        UICommon_Repolish(tab.button);
        // Only the selected flag is reported as changed.
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(tab.button, changed);
        QAccessible::updateAccessibility(&event);
    }
}
