#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QVector>

// The named colours of ColorTokenTable.h, read by scheme, and the style sheets written with them.
class ColorTokens
{
public:
    enum Scheme { Light = 0, Dark = 1 };

    // A text (or icon) colour over a background that must stay readable, with its least contrast ratio.
    struct ContrastPair
    {
        const char* fg;
        const char* bg;
        double minRatio;
    };

    static bool Has(const QString& name);
    static QStringList Names();
    // Invalid for a name the table does not hold.
    static QColor Color(const QString& name, Scheme scheme);
    // "@name" becomes the colour; in the dark look, images under ":/<prefix>/icons/" come from
    // ":/<prefix>/icons/dark/". An unknown name stays as written and is returned in `unknown`.
    static QString Resolve(const QString& sheet, Scheme scheme, QStringList* unknown = nullptr);
    // The widgets' palette, for whatever no style sheet colours.
    static QPalette Palette(Scheme scheme);
    static QVector<ContrastPair> ContrastPairs();
    // WCAG contrast ratio; a colour with alpha is first laid over `under`.
    static double Contrast(const QColor& fg, const QColor& bg, const QColor& under = Qt::transparent);
};
