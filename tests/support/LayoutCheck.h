#pragma once

// Finds texts that do not fit their widget and controls that overlap, in whatever language is current.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextLayout>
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

// A label that shows part of its text on purpose: the elided text ends in an ellipsis and the whole text is
// its tool tip.
inline bool ElidesOnPurpose(const QLabel* label)
{
    const QString text = label->text();
    return text.endsWith(QChar(0x2026)) && !label->toolTip().isEmpty() && label->toolTip() != text;
}

inline QString Geometry(const QWidget* widget)
{
    return QStringLiteral("%1,%2 %3x%4").arg(widget->x()).arg(widget->y()).arg(widget->width()).arg(widget->height());
}

// Where the text of a label does not fit: its font's measure of the text (wrapped at the label's width when
// it wraps) against the label's contents rectangle less its margin and indent. Empty when it fits.
inline QString LabelMisfit(QLabel* label)
{
    const QString text = label->text();
    if (text.isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull() || label->movie())
        return QString();
    const QRect area = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                       -label->margin());
    const int indent = label->indent() > 0 ? label->indent() : 0;
    const QFontMetrics fm = label->fontMetrics();
    if (Qt::mightBeRichText(text) && label->textFormat() != Qt::PlainText) {
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height() + 1)
            return QStringLiteral("\"%1\" needs %2 px height, has %3").arg(text).arg(needed).arg(label->height());
        return QString();
    }
    if (label->wordWrap()) {
        const QRect box = fm.boundingRect(QRect(0, 0, area.width() - indent, 100000),
                                          int(label->alignment()) | Qt::TextWordWrap, text);
        if (box.width() > area.width() - indent + 1)
            return QStringLiteral("\"%1\" has a word of %2 px, the width is %3").arg(text).arg(box.width()).arg(area.width());
        if (box.height() > area.height() + 1)
            return QStringLiteral("\"%1\" needs %2 px height at width %3, has %4")
                .arg(text)
                .arg(box.height())
                .arg(area.width())
                .arg(area.height());
        return QString();
    }
    if (ElidesOnPurpose(label))
        return QString();
    const QRect box = fm.boundingRect(QRect(0, 0, 100000, 100000), int(label->alignment()), text);
    const int width = qMax(box.width(), fm.horizontalAdvance(text.section(QLatin1Char('\n'), 0, 0)));
    if (width + indent > area.width() + 1)
        return QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(width + indent).arg(area.width());
    if (box.height() > area.height() + 1)
        return QStringLiteral("\"%1\" needs %2 px height, has %3").arg(text).arg(box.height()).arg(area.height());
    return QString();
}

// Where the text of a button does not fit: a push button's preferred size, and the text (with its icon)
// against the contents rectangle the style leaves inside the padding; a check box's or radio button's text
// against the room beside its indicator.
inline QString ButtonMisfit(QAbstractButton* button)
{
    const QString text = button->text();
    if (text.isEmpty())
        return QString();
    const QFontMetrics fm = button->fontMetrics();
    const int advance = fm.horizontalAdvance(text);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const bool bCheck = qobject_cast<QCheckBox*>(button) != nullptr;
    const bool bRadio = qobject_cast<QRadioButton*>(button) != nullptr;
    if (bCheck || bRadio) {
        const QRect room = button->style()->subElementRect(bCheck ? QStyle::SE_CheckBoxContents
                                                                  : QStyle::SE_RadioButtonContents,
                                                           &option, button);
        if (advance > room.width() + 1)
            return QStringLiteral("\"%1\" needs %2 px beside its mark, has %3").arg(text).arg(advance).arg(room.width());
        return QString();
    }
    const QSize hint = button->sizeHint();
    if (hint.width() > button->width() + 1)
        return QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(hint.width()).arg(button->width());
    if (!qobject_cast<QPushButton*>(button) || button->layout())
        return QString();
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    if (advance + icon > room.width() + 1)
        return QStringLiteral("\"%1\" needs %2 px inside its padding, has %3").arg(text).arg(advance + icon).arg(room.width());
    if (fm.height() > room.height() + 1)
        return QStringLiteral("\"%1\" needs %2 px height inside its padding, has %3")
            .arg(text)
            .arg(fm.height())
            .arg(room.height());
    return QString();
}

// Where the placeholder of an empty edit does not fit the room the edit leaves for text.
inline QString PlaceholderMisfit(QLineEdit* edit)
{
    const QString placeholder = edit->placeholderText();
    if (placeholder.isEmpty() || !edit->text().isEmpty())
        return QString();
    const QMargins margins = edit->textMargins();
    // QLineEdit keeps 2 px on each side of its text.
    const int room = edit->contentsRect().width() - margins.left() - margins.right() - 4;
    const int needed = edit->fontMetrics().horizontalAdvance(placeholder);
    if (needed > room)
        return QStringLiteral("placeholder \"%1\" needs %2 px, has %3").arg(placeholder).arg(needed).arg(room);
    return QString();
}

// Visible labels, buttons and edits whose text needs more room than they have, or that stick out of the
// widget they sit in (which cuts them off).
inline QStringList ClippedTexts(QWidget* root)
{
    QStringList out;
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!IsShown(widget))
            continue;
        QWidget* parent = widget->parentWidget();
        auto* label = qobject_cast<QLabel*>(widget);
        auto* button = qobject_cast<QAbstractButton*>(widget);
        const bool bText = (label && !label->text().isEmpty()) || (button && !button->text().isEmpty());
        if (bText && parent && !widget->isWindow() && !parent->rect().contains(widget->geometry()))
            out << QStringLiteral("%1 sticks out of its parent (%2 in %3x%4)")
                       .arg(WidgetPath(widget), Geometry(widget))
                       .arg(parent->width())
                       .arg(parent->height());
        QString misfit;
        if (label)
            misfit = LabelMisfit(label);
        else if (button)
            misfit = ButtonMisfit(button);
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            misfit = PlaceholderMisfit(edit);
        if (!misfit.isEmpty())
            out << WidgetPath(widget) + QLatin1Char(' ') + misfit;
    }
    return out;
}

// Scroll areas below root that show a scroll bar: a text or a form that needs more room than it was given.
// Lists that scroll by design (drop-down lists) are not shown while the checks run.
inline QStringList ShownScrollBars(QWidget* root)
{
    QStringList out;
    for (QAbstractScrollArea* area : root->findChildren<QAbstractScrollArea*>()) {
        if (!IsShown(area))
            continue;
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
            if (bar && bar->isVisible())
                out << QStringLiteral("%1 shows a %2 scroll bar (%3 px more than its %4x%5)")
                           .arg(WidgetPath(area),
                                bar->orientation() == Qt::Vertical ? QStringLiteral("vertical")
                                                                   : QStringLiteral("horizontal"))
                           .arg(bar->maximum())
                           .arg(area->width())
                           .arg(area->height());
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

// A widget's rectangle in the coordinates of one of its ancestors.
inline QRect RectIn(const QWidget* widget, const QWidget* ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// Where the first character of a left-aligned label stands, in the ancestor's coordinates: QLabel adds half
// an "x" of indent to a label with a frame or a box unless the indent is set.
inline int TextLeft(const QLabel* label, const QWidget* ancestor)
{
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return label->mapTo(ancestor, label->contentsRect().topLeft()).x() + label->margin() + indent;
}

// Where a page leaves the form column that every page shares: the back button, the title's first character
// (titles are left-aligned, none centred) and the wide controls (fields, the primary button) start on the
// column's left edge, and the fields and the primary button end on its right edge. column is in root's
// coordinates; titles are the labels with one of the given object names.
inline QStringList ColumnFaults(QWidget* page, const QRect& column, QWidget* root, const QStringList& titleNames)
{
    QStringList out;
    const auto near = [](int a, int b) { return qAbs(a - b) <= 1; };
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        if (!IsShown(widget))
            continue;
        const QRect rect = RectIn(widget, root);
        auto* label = qobject_cast<QLabel*>(widget);
        if (label && titleNames.contains(label->objectName()) && !label->text().isEmpty()) {
            if (label->alignment() & (Qt::AlignHCenter | Qt::AlignRight)) {
                out << QStringLiteral("%1 title is not left-aligned").arg(WidgetPath(widget));
            } else if (!near(TextLeft(label, root), column.left())) {
                out << QStringLiteral("%1 title text starts at %2, the column at %3")
                           .arg(WidgetPath(widget))
                           .arg(TextLeft(label, root))
                           .arg(column.left());
            }
            continue;
        }
        if (widget->objectName() == QLatin1String("LeftArrowBtn")) {
            if (!near(rect.left(), column.left()))
                out << QStringLiteral("%1 starts at %2, the column at %3").arg(WidgetPath(widget)).arg(rect.left()).arg(column.left());
            continue;
        }
        // Fields and the primary button; edits inside other fields (the calling-code box) are parts of them.
        const bool bField = qobject_cast<QLineEdit*>(widget) && !qobject_cast<QLineEdit*>(widget->parentWidget())
                            && widget->width() * 2 > column.width();
        const bool bPrimary = qobject_cast<QPushButton*>(widget) && widget->objectName() == QLatin1String("Dark");
        if ((bField || bPrimary) && (!near(rect.left(), column.left()) || !near(rect.right(), column.right())))
            out << QStringLiteral("%1 spans %2..%3, the column %4..%5")
                       .arg(WidgetPath(widget))
                       .arg(rect.left())
                       .arg(rect.right())
                       .arg(column.left())
                       .arg(column.right());
    }
    return out;
}

// Buttons with a text that come closer than minGap to the left, right or bottom edge of their dialog's box
// (the "DialogBox" frame when there is one, else the window).
inline QStringList ButtonsAtEdge(QWidget* window, int minGap)
{
    QStringList out;
    QWidget* box = window->findChild<QWidget*>(QStringLiteral("DialogBox"));
    if (!box)
        box = window;
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
        if (!IsShown(button) || button->text().isEmpty())
            continue;
        const QRect rect = RectIn(button, box);
        const int left = rect.left();
        const int right = box->width() - 1 - rect.right();
        const int bottom = box->height() - 1 - rect.bottom();
        if (left < minGap || right < minGap || bottom < minGap)
            out << QStringLiteral("%1 is %2 px from the left, %3 px from the right and %4 px from the bottom edge")
                       .arg(WidgetPath(button))
                       .arg(left)
                       .arg(right)
                       .arg(bottom);
    }
    return out;
}

// Buttons with a text that stand closer than minGap under another shown control of their window (a field,
// a label, the page of a browser view): a row of buttons needs room from the form above it.
inline QStringList CrowdedButtons(QWidget* window, int minGap)
{
    QStringList out;
    QList<QWidget*> leaves;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!IsShown(widget) || widget->isWindow())
            continue;
        bool bLeaf = true;
        for (QWidget* kid : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            bLeaf = bLeaf && !IsShown(kid);
        if (bLeaf)
            leaves << widget;
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!IsShown(button) || button->text().isEmpty() || qobject_cast<QCheckBox*>(button)
            || qobject_cast<QRadioButton*>(button))
            continue;
        const QRect rect = RectIn(button, window);
        for (QWidget* above : qAsConst(leaves)) {
            if (above == button || button->isAncestorOf(above) || above->isAncestorOf(button))
                continue;
            const QRect other = RectIn(above, window);
            const bool bOver = other.right() >= rect.left() && other.left() <= rect.right();
            const int gap = rect.top() - other.bottom() - 1;
            if (bOver && other.bottom() < rect.top() && gap < minGap)
                out << QStringLiteral("%1 is %2 px under %3").arg(WidgetPath(button)).arg(gap).arg(WidgetPath(above));
        }
    }
    return out;
}

// The lines a word-wrapped label lays its text out in: where each starts in the text, and its width.
struct WrappedLine
{
    int start;
    qreal width;
};

inline QList<WrappedLine> LinesOf(const QLabel* label)
{
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const int width = label->contentsRect().width() - 2 * label->margin() - indent;
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<WrappedLine> lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << WrappedLine{line.textStart(), line.naturalTextWidth()};
    }
    layout.endLayout();
    return lines;
}

// Word-wrapped labels with one of the given object names (titles) whose last line is left short: a single
// word of a text of several words, or less than a third of the longest line ("Scan the QR code with WeChat
// to" over a lone "sign in").
inline QStringList ShortLastLines(QWidget* root, const QStringList& names)
{
    QStringList out;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!IsShown(label) || !label->wordWrap() || !names.contains(label->objectName()))
            continue;
        const QString text = label->text();
        const QList<WrappedLine> lines = LinesOf(label);
        if (lines.size() < 2)
            continue;
        const QString last = text.mid(lines.last().start).trimmed();
        qreal longest = 0;
        for (const WrappedLine& line : lines)
            longest = qMax(longest, line.width);
        const bool bLoneWord = text.trimmed().contains(QLatin1Char(' ')) && !last.contains(QLatin1Char(' '));
        if (bLoneWord || lines.last().width * 3 < longest)
            out << QStringLiteral("%1 \"%2\" ends in the short line \"%3\" (%4 of %5 px)")
                       .arg(WidgetPath(label), text, last)
                       .arg(lines.last().width)
                       .arg(longest);
    }
    return out;
}

// Word-wrapped labels that break a number across lines: a calling code and a mobile number ("+86" and
// "135****0000"), or the groups of a meeting number, belong on one line.
inline QStringList BrokenNumbers(QWidget* root)
{
    static const QRegularExpression number(
        QStringLiteral("\\+?[0-9*]*[0-9][0-9*]*(?:[ \\x{00A0}]\\+?[0-9*]*[0-9][0-9*]*)+"));
    QStringList out;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!IsShown(label) || !label->wordWrap() || Qt::mightBeRichText(label->text()))
            continue;
        const QString text = label->text();
        const QList<WrappedLine> lines = LinesOf(label);
        QRegularExpressionMatchIterator matches = number.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            for (const WrappedLine& line : lines) {
                if (line.start > match.capturedStart() && line.start < match.capturedEnd())
                    out << QStringLiteral("%1 \"%2\" breaks \"%3\" across lines")
                               .arg(WidgetPath(label), text, match.captured());
            }
        }
    }
    return out;
}

} // namespace testsupport
