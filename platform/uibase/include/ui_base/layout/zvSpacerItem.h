#pragma once

#include <QSpacerItem>
#include <QString>

class QBoxLayout;

// A fixed spacing with a name ("pV16Space": vertical, 16 px; "pH24Space": horizontal, 24 px). The size is
// the nominal size scaled by HighDpiMgr.
class zvSpacerItem : public QSpacerItem
{
public:
    zvSpacerItem(Qt::Orientation orientation, int px, const QString& name);

    QString Name() const { return m_strName; }
    Qt::Orientation Orientation() const { return m_orientation; }
    int NominalSize() const { return m_nNominal; }

    // Nominal size written in a name such as "pV16Space"; -1 when the name holds none.
    static int SizeFromName(const QString& name);
    // Adds a named spacing to a box layout; a negative px takes the size from the name.
    static zvSpacerItem* AddTo(QBoxLayout* layout, Qt::Orientation orientation, int px, const QString& name);
    // First spacing with that name in the layout, or null.
    static zvSpacerItem* Find(const QBoxLayout* layout, const QString& name);

private:
    QString m_strName;
    Qt::Orientation m_orientation;
    int m_nNominal;
};
