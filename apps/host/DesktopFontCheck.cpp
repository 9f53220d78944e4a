/*
 * Compares the family a font asks for with the family that font matching actually resolved it to,
 * and builds a log line only when the wanted family is neither empty, generic, the drawn one nor
 * installed.
 */
#include "DesktopFontCheck.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace {

// fontconfig's generic names: they stand for whatever the system picks, so any family drawing them is right.
bool IsGeneric(const QString& family)
{
    static const QStringList generic{QStringLiteral("sans"),      QStringLiteral("sans-serif"),
                                     QStringLiteral("sans serif"), QStringLiteral("serif"),
                                     QStringLiteral("monospace"), QStringLiteral("mono"),
                                     QStringLiteral("system-ui"), QStringLiteral("cursive"),
                                     QStringLiteral("fantasy")};
    // Trimmed and lowercased first, so " Sans-Serif " counts as generic.
    return generic.contains(family.trimmed().toLower());
}

} // namespace

QString DesktopFontCheck::Mismatch(const QFont& font)
{
    const QString wanted = font.family();
    const QString drawn = QFontInfo(font).family();
    // Any one of these four conditions means nothing worth logging, and the empty string is
    // returned.
    if (wanted.isEmpty() || IsGeneric(wanted) || drawn.compare(wanted, Qt::CaseInsensitive) == 0
        || QFontDatabase().hasFamily(wanted))
        return QString();
    // A font sized in pixels reports a point size of -1, so its size shows as, for example, "13
    // px"; one sized in points shows as "10.5 pt".
    const QString size = font.pointSizeF() > 0 ? QStringLiteral("%1 pt").arg(font.pointSizeF())
                                                : QStringLiteral("%1 px").arg(font.pixelSize());
    return QStringLiteral("The desktop's font [%1, %2] is not installed; [%3] draws the texts instead.")
        .arg(wanted, size, drawn);
}
