/*
 * A ClipTextEdit with a helper that splits an all-digit string into groups of three, four and the
 * rest.
 */
#include "ui_base/widget/zvNumSeperateTextEdit.h"

#include <QRegularExpression>

zvNumSeperateTextEdit::zvNumSeperateTextEdit(QWidget* parent, const QString& name) : ClipTextEdit(parent, name) {}

QString zvNumSeperateTextEdit::Separate(const QString& number)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if (number.size() <= 3 || !digits.match(number).hasMatch())
        return number;
    // For example, "13812345678" gives "138 1234 5678" and "12345" gives "123 45". Strings with
    // non-digits, and those of 3 or fewer characters, come back unchanged.
    QString grouped = number.left(3) + QLatin1Char(' ') + number.mid(3, 4);
    if (number.size() > 7)
        grouped += QLatin1Char(' ') + number.mid(7);
    return grouped;
}
