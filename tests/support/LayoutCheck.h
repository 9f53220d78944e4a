#pragma once

// Finds texts that do not fit their widget and controls that overlap, in whatever language is current.

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QWidget>

namespace testsupport {

inline QString WidgetPath(const QWidget* widget)
{
    QString path;
    for (const QObject* o = widget; o; o = o->parent())
        path.prepend(QLatin1Char('/')
                     + (o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName()));
    return path;
}

inline bool IsShown(const QWidget* widget)
{
    return widget->isVisible() && widget->width() > 0 && widget->height() > 0;
}

// Visible labels, buttons and check boxes whose text needs more room than they have, or that stick out of
// the widget they sit in (which cuts them off).
inline QStringList ClippedTexts(QWidget* root)
{
    QStringList out;
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!IsShown(widget))
            continue;
        QWidget* parent = widget->parentWidget();
        const bool bText = (qobject_cast<QLabel*>(widget) && !qobject_cast<QLabel*>(widget)->text().isEmpty())
                           || (qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QAbstractButton*>(widget)->text().isEmpty());
        if (bText && parent && !widget->isWindow() && !parent->rect().contains(widget->geometry()))
            out << QStringLiteral("%1 sticks out of its parent (%2 in %3x%4)")
                       .arg(WidgetPath(widget))
                       .arg(QStringLiteral("%1,%2 %3x%4").arg(widget->x()).arg(widget->y()).arg(widget->width()).arg(widget->height()))
                       .arg(parent->width())
                       .arg(parent->height());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->text().isEmpty() || label->pixmap(Qt::ReturnByValue).isNull() == false)
                continue;
            const QRect area = label->contentsRect();
            if (label->wordWrap() || Qt::mightBeRichText(label->text())) {
                const int needed = label->heightForWidth(area.width() + label->width() - area.width());
                if (needed > label->height() + 1)
                    out << QStringLiteral("%1 \"%2\" needs %3 px height, has %4")
                               .arg(WidgetPath(label), label->text())
                               .arg(needed)
                               .arg(label->height());
                continue;
            }
            const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin()
                               + 2 * label->indent() * (label->indent() > 0);
            if (needed > area.width() + 1)
                out << QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(WidgetPath(label), label->text()).arg(needed).arg(area.width());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (button->text().isEmpty())
                continue;
            const QSize hint = button->sizeHint();
            if (hint.width() > button->width() + 1)
                out << QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                           .arg(WidgetPath(button), button->text())
                           .arg(hint.width())
                           .arg(button->width());
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            const QString placeholder = edit->placeholderText();
            if (placeholder.isEmpty() || !edit->text().isEmpty())
                continue;
            const QMargins margins = edit->textMargins();
            const int room = edit->contentsRect().width() - margins.left() - margins.right() - 4;
            const int needed = edit->fontMetrics().horizontalAdvance(placeholder);
            if (needed > room)
                out << QStringLiteral("%1 placeholder \"%2\" needs %3 px, has %4")
                           .arg(WidgetPath(edit), placeholder)
                           .arg(needed)
                           .arg(room);
        }
    }
    return out;
}

inline bool InLayout(QLayout* layout, QWidget* widget)
{
    if (!layout)
        return false;
    if (layout->indexOf(widget) >= 0)
        return true;
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout* inner = layout->itemAt(i)->layout(); inner && InLayout(inner, widget))
            return true;
    }
    return false;
}

// Visible sibling controls (labels, buttons, edits) laid out side by side whose rectangles intersect; overlays
// placed by hand (not in a layout) may cover others on purpose.
inline QStringList OverlappingSiblings(QWidget* root)
{
    QStringList out;
    QList<QWidget*> parents = root->findChildren<QWidget*>();
    parents.prepend(root);
    for (QWidget* parent : qAsConst(parents)) {
        if (!IsShown(parent))
            continue;
        QList<QWidget*> kids;
        for (QWidget* kid : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (IsShown(kid) && !kid->isWindow() && InLayout(parent->layout(), kid)
                && (qobject_cast<QLabel*>(kid) || qobject_cast<QAbstractButton*>(kid) || qobject_cast<QLineEdit*>(kid)))
                kids << kid;
        }
        for (int i = 0; i < kids.size(); ++i) {
            for (int j = i + 1; j < kids.size(); ++j) {
                const QRect overlap = kids.at(i)->geometry() & kids.at(j)->geometry();
                if (overlap.width() > 1 && overlap.height() > 1)
                    out << QStringLiteral("%1 overlaps %2").arg(WidgetPath(kids.at(i)), WidgetPath(kids.at(j)));
            }
        }
    }
    return out;
}

} // namespace testsupport
