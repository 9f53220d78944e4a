/*
 * Declares a list row whose item type and hover flag are fixed at construction and whose selection
 * is set from outside; it overrides enter, leave and mouse-release handling and offers
 * SignalClicked.
 */
#pragma once

#include <QFrame>
#include <QString>

// One row of a list (settings entries, contacts). Style hooks: dynamic properties "hover" and "selected".
class zvListItemWidget : public QFrame
{
    Q_OBJECT
public:
    explicit zvListItemWidget(QWidget* parent = nullptr, const QString& name = QString(), int nItemType = 0,
                              bool bHoverable = true);

    int ItemType() const { return m_nItemType; }
    void SetSelected(bool bSelected);
    bool IsSelected() const { return m_bSelected; }

signals:
    void SignalClicked();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Takes the property name as a C string, the form Qt's setProperty uses.
    void SetStyleProperty(const char* name, bool value);

    int m_nItemType;
    // Given at construction; true by default.
    bool m_bHoverable;
    bool m_bSelected = false;
};
