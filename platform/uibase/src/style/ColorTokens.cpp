/*
 * Maps colour token names to a light and a dark value from a fixed table, and builds Qt styling
 * from them. Resolve swaps each "@name" in a style sheet for that token's colour in the given
 * scheme, and Palette fills a QPalette from the same names. ContrastPairs and Contrast let the
 * foreground and background pairs be checked against minimum contrast ratios.
 */
#include "ui_base/style/ColorTokens.h"

#include "ui_base/style/ColorTokenTable.h"

#include <QRegularExpression>

#include <cmath>

namespace {

const ColorTokenEntry* Find(const QString& name)
{
    // A linear scan of the table by name; the first match wins, and an unknown name gives null.
    for (const ColorTokenEntry& entry : kColorTokens) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

QString SheetValue(const QColor& color)
{
    // Opaque colours become "#RRGGBB" in upper case; translucent ones become rgba() with alpha as
    // a 0 to 255 integer, in the form "rgba(0, 0, 0, 128)".
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb).toUpper();
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

double Channel(double c)
{
    // Linearises one sRGB channel given in 0 to 1: small values scale linearly, the rest follow
    // the 2.4 power curve.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c)
{
    // Relative luminance weights the linear channels, green most; white gives 1 and black 0.
    return 0.2126 * Channel(c.redF()) + 0.7152 * Channel(c.greenF()) + 0.0722 * Channel(c.blueF());
}

QColor Over(const QColor& top, const QColor& under)
{
    // Composites top over under and returns an opaque colour; an opaque top, or a fully
    // transparent under, returns top unchanged.
    if (top.alpha() == 255 || under.alpha() == 0)
        return top;
    const double a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + under.redF() * (1 - a), top.greenF() * a + under.greenF() * (1 - a),
                            top.blueF() * a + under.blueF() * (1 - a));
}

} // namespace

bool ColorTokens::Has(const QString& name)
{
    return Find(name) != nullptr;
}

QStringList ColorTokens::Names()
{
    QStringList names;
    for (const ColorTokenEntry& entry : kColorTokens)
        names << QLatin1String(entry.name);
    return names;
}

QColor ColorTokens::Color(const QString& name, Scheme scheme)
{
    const ColorTokenEntry* entry = Find(name);
    if (!entry)
        return QColor();
    // An unknown name gives an invalid QColor, which callers test with isValid; the table's string
    // is parsed by QColor.
    return QColor(QLatin1String(scheme == Dark ? entry->dark : entry->light));
}

QString ColorTokens::Resolve(const QString& sheet, Scheme scheme, QStringList* unknown)
{
    // A plain scan rather than a regular expression: this runs for the first window, and compiling one costs
    // more than the scan itself. A token is "@" and [a-z][a-z0-9-]*[a-z0-9].
    const auto lower = [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); };
    const auto inName = [&lower](QChar c) { return lower(c) || c.isDigit() || c == QLatin1Char('-'); };
    QString out;
    out.reserve(sheet.size());
    int last = 0;
    const int size = sheet.size();
    // Each pass starts at an "@"; one not followed by a lower-case letter stays in place and is
    // copied later as plain text.
    for (int at = sheet.indexOf(QLatin1Char('@')); at >= 0; at = sheet.indexOf(QLatin1Char('@'), at + 1)) {
        if (at + 1 >= size || !lower(sheet.at(at + 1)))
            continue;
        int end = at + 2;
        while (end < size && inName(sheet.at(end)))
            ++end;
        // Trailing hyphens are trimmed off the name; the loop cannot pass the first letter. For
        // "@text-;" the scan stops at ";" and the name becomes "text".
        while (sheet.at(end - 1) == QLatin1Char('-'))
            --end;
        // Names need at least two characters, so "@a" stays as it is.
        if (end - at < 3)
            continue;
        const QString name = sheet.mid(at + 1, end - at - 1);
        const QColor color = Color(name, scheme);
        // The text since the last token is copied, then the colour, or the token itself verbatim
        // when the name is unknown, which is also reported.
        out += sheet.midRef(last, at - last);
        if (color.isValid()) {
            out += SheetValue(color);
        } else {
            out += sheet.midRef(at, end - at);
            if (unknown)
                unknown->append(name);
        }
        last = end;
        // The next search starts at end, just past the token.
        at = end - 1;
    }
    out += sheet.midRef(last);
    if (scheme == Dark) {
        // In the dark scheme icon paths move into a dark subfolder: "url(:/app/icons/x.png)"
        // becomes "url(:/app/icons/dark/x.png)".
        static const QRegularExpression icons(QStringLiteral("(url\\(:/[A-Za-z0-9_]+/icons/)"));
        out.replace(icons, QStringLiteral("\\1dark/"));
    }
    return out;
}

QPalette ColorTokens::Palette(Scheme scheme)
{
    const auto c = [scheme](const char* name) { return Color(QLatin1String(name), scheme); };
    QPalette palette;
    // All three groups get the same colours, except that the Disabled group uses text-disabled for
    // its text roles.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, c("surface"));
        palette.setColor(group, QPalette::WindowText, c(off ? "text-disabled" : "text"));
        palette.setColor(group, QPalette::Base, c("control"));
        palette.setColor(group, QPalette::AlternateBase, c("surface-side"));
        palette.setColor(group, QPalette::Text, c(off ? "text-disabled" : "text"));
        palette.setColor(group, QPalette::PlaceholderText, c(off ? "text-disabled" : "text-muted"));
        palette.setColor(group, QPalette::Button, c("control"));
        palette.setColor(group, QPalette::ButtonText, c(off ? "text-disabled" : "text"));
        palette.setColor(group, QPalette::BrightText, c("on-accent"));
        palette.setColor(group, QPalette::Highlight, c("selection"));
        palette.setColor(group, QPalette::HighlightedText, c("text"));
        palette.setColor(group, QPalette::ToolTipBase, c("tooltip"));
        palette.setColor(group, QPalette::ToolTipText, c("tooltip-text"));
        palette.setColor(group, QPalette::Link, c("link"));
        palette.setColor(group, QPalette::LinkVisited, c("link"));
        palette.setColor(group, QPalette::Light, c("surface"));
        palette.setColor(group, QPalette::Midlight, c("border"));
        palette.setColor(group, QPalette::Mid, c("border-strong"));
        palette.setColor(group, QPalette::Dark, c("border-hover"));
        palette.setColor(group, QPalette::Shadow, c("shadow"));
    }
    return palette;
}

QVector<ColorTokens::ContrastPair> ColorTokens::ContrastPairs()
{
    // 4.5 is the minimum for body text and 3.0 for large text, icons and marks; the QR pair asks
    // for 15.
    constexpr double kText = 4.5;
    constexpr double kLarge = 3.0;   // large text, icons and marks
    return {
        {"text", "surface", kText}, {"text", "surface-sunken", kText}, {"text", "surface-side", kText},
        {"text", "surface-calm", kText}, {"text", "hover", kText}, {"text", "hover-strong", kText},
        {"text", "selected", kText}, {"text", "selection", kText}, {"text", "notice", kText},
        {"text", "veil", kText},
        {"text-secondary", "surface", kText}, {"text-secondary", "surface-sunken", kText},
        {"text-secondary", "surface-side", kText}, {"text-secondary", "surface-calm", kText},
        {"text-secondary", "hover-strong", kText}, {"text-secondary", "notice", kText},
        {"text-secondary", "veil", kText},
        {"text-muted", "surface", kText}, {"text-muted", "surface-sunken", kText},
        {"text-muted", "surface-side", kText}, {"text-muted", "surface-calm", kText},
        {"on-accent", "accent", kText}, {"on-accent", "accent-hover", kText}, {"on-accent", "accent-pressed", kText},
        {"on-accent", "danger", kText}, {"on-accent", "danger-hover", kText},
        {"toast-text", "toast", kText}, {"tooltip-text", "tooltip", kText},
        {"link", "surface", kText}, {"link", "surface-sunken", kText}, {"link", "surface-calm", kText},
        {"link", "selected", kText}, {"link", "hover", kText}, {"link", "notice", kText},
        {"link-hover", "surface", kText}, {"link-hover", "surface-calm", kText},
        {"success", "surface", kText}, {"success", "success-soft", kText},
        {"text", "accent-soft-hover", kText}, {"text", "accent-soft-pressed", kText},
        {"avatar-text", "avatar-1", kLarge}, {"avatar-text", "avatar-2", kLarge}, {"avatar-text", "avatar-3", kLarge},
        {"avatar-text", "avatar-4", kLarge}, {"avatar-text", "avatar-5", kLarge}, {"avatar-text", "avatar-6", kLarge},
        {"icon", "surface", kLarge}, {"icon", "surface-calm", kLarge}, {"text-secondary", "hover", kLarge},
        {"accent", "surface", kLarge}, {"accent", "surface-calm", kLarge}, {"warning", "notice", kLarge},
        {"success-mark", "surface", kLarge}, {"danger-icon", "surface", kLarge}, {"danger-icon", "surface-sunken", kLarge},
        {"border-hover", "surface", kLarge}, {"qr-dark", "qr-light", 15.0},
        {"control-border", "surface", kLarge}, {"control-border", "surface-calm", kLarge},
        {"button-text-disabled", "fill-disabled", kLarge}, {"button-text-disabled", "surface", kLarge},
    };
}

double ColorTokens::Contrast(const QColor& fg, const QColor& bg, const QColor& under)
{
    // The background is first laid over under, and the foreground over that result, so translucent
    // colours are judged as seen. The ratio runs from 1 to 21: black on white gives (1 + 0.05) /
    // (0 + 0.05) = 21.
    const QColor back = Over(bg, under);
    const QColor front = Over(fg, back);
    const double a = Luminance(front);
    const double b = Luminance(back);
    return (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
}
