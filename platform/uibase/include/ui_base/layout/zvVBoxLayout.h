#pragma once

#include <QVBoxLayout>
#include <QString>

class zvSpacerItem;

// QVBoxLayout with named spacings; margins and spacing start at 0 so that style sheets and named spacings
// alone decide the gaps.
class zvVBoxLayout : public QVBoxLayout
{
    Q_OBJECT
public:
    explicit zvVBoxLayout(QWidget* parent = nullptr, const QString& name = QString());

    // Fixed vertical / horizontal spacing of px nominal pixels, named e.g. "pV16Space".
    zvSpacerItem* AddVSpecing(int px, const QString& name = QString());
    zvSpacerItem* AddHSpecing(int px, const QString& name = QString());
    // Size taken from the name: AddVSpecing("pV16Space").
    zvSpacerItem* AddVSpecing(const QString& name);
    zvSpacerItem* AddHSpecing(const QString& name);
    zvSpacerItem* FindSpecing(const QString& name) const;
};
