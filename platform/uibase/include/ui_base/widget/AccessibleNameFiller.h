#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

class QWidget;

// Gives interactive widgets that have no text of their own an accessible name from what the user sees:
// an icon-only button its (translated) tool tip or the texts of its child labels, a line edit or combo box its
// placeholder or tool tip. The description stays Qt's own (the tool tip). Names set explicitly with
// setAccessibleName() are left alone. Installed on the application when the UI base library starts, so every
// page, dialog and pop gets names without code of its own; names follow tool tip and language changes.
class AccessibleNameFiller : public QObject
{
    Q_OBJECT
public:
    static AccessibleNameFiller* Instance();
    // Installs the application-wide filter (idempotent; done automatically at application start).
    static void Install();

    // Names the widget and its interactive children now.
    static void Apply(QWidget* root);
    // The name the filler would give the widget; empty when Qt already finds one (button text, buddy label).
    static QString DerivedName(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AccessibleNameFiller() = default;
    static void ApplyOne(QWidget* widget);
    void Schedule(QWidget* widget);
    void Flush();

    QVector<QPointer<QWidget>> m_pending;
    bool m_bFlushQueued = false;
};
