#pragma once

#include <QHash>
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

    // Nominal size of a named spacing: the size the spacing table gives the name, else the size written in
    // the name ("pV16Space" -> 16); -1 when neither holds one.
    static int SizeFromName(const QString& name);
    // The spacing table: every named spacing the client's windows use, with its nominal size. One place to
    // tune the rhythm of the layouts (a 4 px grid).
    static const QHash<QString, int>& SpacingTable();
    // Adds a named spacing to a box layout; a negative px takes the size from the name.
    static zvSpacerItem* AddTo(QBoxLayout* layout, Qt::Orientation orientation, int px, const QString& name);
    // First spacing with that name in the layout, or null.
    static zvSpacerItem* Find(const QBoxLayout* layout, const QString& name);

private:
    QString m_strName;
    Qt::Orientation m_orientation;
    int m_nNominal;
};
