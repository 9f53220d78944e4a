#include "view/LoginPageLayout.h"

#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/window/HighDpiMgr.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QTextLayout>

namespace {

// The lines a label's text falls into at the given width.
QStringList WrappedLines(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace

zvVBoxLayout* LoginPageLayout::Column(QWidget* page)
{
    page->setContentsMargins(0, 0, 0, 0);
    auto* layout = new zvVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

void LoginPageLayout::Title(QLabel* title)
{
    title->setIndent(0);
    title->setMargin(0);
    title->setWordWrap(true);
    new LoginPageLayout(title);
}

void LoginPageLayout::DialogSides(QBoxLayout* layout)
{
    const QMargins margins = layout->contentsMargins();
    const int side = HighDpiMgr::Scaled(kDialogSideMargin);
    layout->setContentsMargins(side, margins.top(), side, margins.bottom());
}

LoginPageLayout::LoginPageLayout(QLabel* title) : QObject(title), m_pTitle(title)
{
    title->installEventFilter(this);
}

bool LoginPageLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pTitle) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LanguageChange:
            // After the label has taken its new text or size.
            if (!m_bQueued) {
                m_bQueued = true;
                QMetaObject::invokeMethod(this, &LoginPageLayout::Balance, Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void LoginPageLayout::Balance()
{
    m_bQueued = false;
    const QString text = m_pTitle->text();
    const QMargins old = m_pTitle->contentsMargins();
    // The room the text has without narrowing.
    const int full = m_pTitle->contentsRect().width() + old.left() + old.right();
    QMargins margins(0, old.top(), 0, old.bottom());
    const int lines = full > 0 ? WrappedLines(text, m_pTitle->font(), full).size() : 0;
    if (lines > 1) {
        // The narrowest width at which the text still takes as many lines: the lines come out about as
        // long as each other, and the last one never holds a word or two alone.
        int narrow = 1;
        int wide = full;
        while (narrow < wide) {
            const int width = (narrow + wide) / 2;
            if (WrappedLines(text, m_pTitle->font(), width).size() > lines)
                narrow = width + 1;
            else
                wide = width;
        }
        const int spare = full - wide;
        const bool bCentred = m_pTitle->alignment() & Qt::AlignHCenter;
        margins.setLeft(bCentred ? spare / 2 : 0);
        margins.setRight(bCentred ? spare - spare / 2 : spare);
    }
    if (margins != old)
        m_pTitle->setContentsMargins(margins);
}
