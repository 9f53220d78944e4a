#pragma once

// Checks of what the real widgets draw, in whatever look is current: check boxes and radio buttons
// restyled, disabled buttons that read as disabled yet stay legible, and no style-sheet image drawn under
// the text of a text button. Each measures the widget's own rendering, not the style sheet's text.

#include "ui_base/style/ColorScheme.h"
#include "ui_base/style/ColorTokens.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace testsupport {

namespace look {

inline QString Path(const QWidget* widget)
{
    QString path;
    for (const QObject* o = widget; o; o = o->parent())
        path.prepend(
            QLatin1Char('/')
            + (o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName()));
    return path;
}

// The widget as drawn over what lies behind it (its window's rendering of its rectangle), in device pixels,
// and the factor from its logical coordinates to those.
inline QImage Shot(QWidget* widget, qreal* scale)
{
    QWidget* window = widget->window();
    const QImage image = window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    *scale = image.devicePixelRatio();
    return image;
}

inline QRect Device(const QRect& logical, qreal scale)
{
    return QRect(qRound(logical.x() * scale), qRound(logical.y() * scale), qMax(1, qRound(logical.width() * scale)),
                 qMax(1, qRound(logical.height() * scale)));
}

// The colour most pixels of `area` have.
inline QColor Commonest(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgba(best);
}

// The colour of `area` that stands out most against `back`, and how much.
inline double Strongest(const QImage& image, const QRect& area, const QColor& back, QColor* found = nullptr)
{
    double best = 1.0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor colour = QColor::fromRgba(image.pixel(x, y));
            const double ratio = ColorTokens::Contrast(colour, back, back);
            if (ratio > best) {
                best = ratio;
                if (found)
                    *found = colour;
            }
        }
    }
    return best;
}

inline bool Near(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace look

// A check box's or radio button's mark in its present state: its outline stands out (3:1) from what lies
// behind it; while off it is hollow (its middle is the colour behind it, not a light or dark disc); while on
// it shows the accent colour. Empty when it reads well.
inline QString IndicatorFault(QAbstractButton* button)
{
    const bool bCheck = qobject_cast<QCheckBox*>(button) != nullptr;
    QStyleOptionButton option;
    option.initFrom(button);
    option.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
    const QRect mark = button->style()->subElementRect(
        bCheck ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, button);
    qreal scale = 1;
    const QImage image = look::Shot(button, &scale);
    const QRect area = look::Device(mark, scale);
    // Between the mark and its text lies the background.
    const QPoint besideAt(qMin(image.width() - 1, area.right() + qMax(2, qRound(3 * scale))), area.center().y());
    const QColor behind = QColor::fromRgba(image.pixel(besideAt));
    const QString what = QStringLiteral("%1 (%2)").arg(look::Path(button), button->isChecked() ? "on" : "off");
    const double outline = look::Strongest(image, area, behind);
    if (outline < 3.0)
        return QStringLiteral("%1: its mark stands out at %2:1 only").arg(what).arg(outline, 0, 'f', 2);
    if (!button->isChecked()) {
        const QRect middle = look::Device(QRect(mark.center() - QPoint(1, 1), QSize(3, 3)), scale);
        const QColor centre = look::Commonest(image, middle);
        const double fill = ColorTokens::Contrast(centre, behind, behind);
        if (fill > 1.1)
            return QStringLiteral("%1: filled with %2 (%3:1 against %4 behind it)")
                .arg(what, centre.name())
                .arg(fill, 0, 'f', 2)
                .arg(behind.name());
        return QString();
    }
    const QColor accent = ColorScheme::Color("accent");
    QColor closest;
    int distance = 256;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor colour = QColor::fromRgba(image.pixel(x, y));
            const int d = qMax(qAbs(colour.red() - accent.red()),
                               qMax(qAbs(colour.green() - accent.green()), qAbs(colour.blue() - accent.blue())));
            if (d < distance) {
                distance = d;
                closest = colour;
            }
        }
    }
    if (distance > 24)
        return QStringLiteral("%1: no accent colour %2 in its mark (closest %3)")
            .arg(what, accent.name(), closest.name());
    return QString();
}

// The fill and text of a push button as drawn: the commonest colour inside its border, and the colour that
// stands out most against it (the text's core), with their contrast.
struct ButtonPaint
{
    QColor fill;
    QColor text;
    double contrast = 1.0;
};

inline ButtonPaint PaintOf(QPushButton* button)
{
    qreal scale = 1;
    const QImage image = look::Shot(button, &scale);
    const QRect inner = look::Device(button->rect().adjusted(3, 3, -3, -3), scale);
    ButtonPaint paint;
    paint.fill = look::Commonest(image, inner);
    paint.contrast = look::Strongest(image, inner, paint.fill, &paint.text);
    return paint;
}

inline bool Coloured(const QColor& colour)
{
    return colour.hslSaturationF() > 0.2 && colour.lightnessF() > 0.08 && colour.lightnessF() < 0.92;
}

// A disabled push button with a text must read as disabled, yet stay legible: its text stands at 3:1 at
// least against its fill; it shows no colour (a grey fill and text), so that a coloured primary button does
// not pass for a usable one; and a button that is grey when enabled too shows its text clearly weaker.
// Empty when it does.
inline QString DisabledButtonFault(QPushButton* button)
{
    if (button->isEnabled() || button->text().isEmpty())
        return QString();
    const ButtonPaint off = PaintOf(button);
    button->setEnabled(true);
    const ButtonPaint on = PaintOf(button);
    button->setEnabled(false);
    const QString what = QStringLiteral("%1 \"%2\" disabled").arg(look::Path(button), button->text());
    if (off.contrast < 3.0)
        return QStringLiteral("%1: text %2 on %3 at %4:1")
            .arg(what, off.text.name(), off.fill.name())
            .arg(off.contrast, 0, 'f', 2);
    for (const QColor& colour : {off.fill, off.text}) {
        if (Coloured(colour))
            return QStringLiteral("%1: coloured %2 (fill %3, text %4)")
                .arg(what, colour.name(), off.fill.name(), off.text.name());
    }
    const bool bColouredOn = Coloured(on.fill) || Coloured(on.text);
    if (!bColouredOn && off.contrast > on.contrast * 0.9)
        return QStringLiteral("%1: text at %2:1, enabled %3:1: it looks usable")
            .arg(what)
            .arg(off.contrast, 0, 'f', 2)
            .arg(on.contrast, 0, 'f', 2);
    return QString();
}

// Push buttons with a text over which the style draws an image (an icon rule meant for a button of the
// same object name elsewhere): drawn without their text, they show something inside their padding.
inline QStringList ImagesUnderText(QWidget* root)
{
    QStringList out;
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (!button->isVisible() || button->text().isEmpty() || !button->icon().isNull()
            || !button->findChildren<QWidget*>().isEmpty())
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.features = button->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
        const qreal scale = button->devicePixelRatioF();
        QImage image((QSizeF(button->size()) * scale).toSize(), QImage::Format_ARGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            button->style()->drawControl(QStyle::CE_PushButton, &option, &painter, button);
        }
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QRect area = look::Device(contents.adjusted(2, 2, -2, -2), scale);
        const QColor plain = look::Commonest(image, area);
        int marked = 0;
        const QRect inside = area & image.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                marked += look::Near(QColor::fromRgba(image.pixel(x, y)), plain, 16)
                        && qAbs(qAlpha(image.pixel(x, y)) - plain.alpha()) <= 16
                    ? 0
                    : 1;
        }
        if (marked > 6)
            out << QStringLiteral("%1 \"%2\": an image of %3 pixels under its text")
                       .arg(look::Path(button), button->text())
                       .arg(marked);
    }
    return out;
}

} // namespace testsupport
