/*
 * Keeps a list of modal pops, each keyed by a type and an id, and shows each one either over a
 * shared dimming mask on a host window or, with no host, as a stand-alone application-modal
 * dialog. PopWidget records an entry and watches the widget for its own hide and for its
 * destruction. Every way a pop can end goes through End: a close call, a mask click, a hide or a
 * destroy. End takes the entry out first, disposes of the widget, drops the mask once it holds no
 * pops, gives focus back and emits SignalPopClosed. The free modModalPop functions forward to the
 * one shared instance.
 */
#include "ui_base/modal/ModalPopMgr.h"

#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/ModalMaskWidget.h"
#include "ui_base/window/TopWindowProvider.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

ModalPopMgr* ModalPopMgr::GetInstance()
{
    // Guarded, so a new manager is made if the old one was deleted; it is parented to the
    // application object and goes with it.
    static QPointer<ModalPopMgr> instance;
    if (!instance)
        instance = new ModalPopMgr(QCoreApplication::instance());
    return instance;
}

ModalPopMgr::ModalPopMgr(QObject* parent) : QObject(parent) {}

bool ModalPopMgr::PopWidget(const DATA_MODAL_INFO& info)
{
    QWidget* widget = info.pWidget.data();
    if (!widget) {
        ZV_LOG(4, "ModalPopMgr", "PopWidget without widget, type[{}] id[{}].", info.nPopType, info.strPopId);
        return false;
    }
    // A type and id already in the list: showing the same widget again only brings it forward,
    // while a different widget is refused and, if it asked to be deleted on close, deleted, since
    // it will never be shown.
    const int existing = IndexOf(info.nPopType, info.strPopId);
    if (existing >= 0) {
        const Entry& entry = m_entries.at(existing);
        if (entry.widget == widget) {
            widget->raise();
            // A masked pop sits inside its host window, so only a stand-alone pop needs its window
            // activated.
            if (!entry.mask)
                widget->activateWindow();
            FocusInto(widget);
            ZV_LOG(8, "ModalPopMgr", "PopWidget raised again, type[{}] id[{}].", info.nPopType, info.strPopId);
            return true;
        }
        ZV_LOG(4, "ModalPopMgr", "PopWidget refused, type[{}] id[{}] already shown.", info.nPopType, info.strPopId);
        if (info.bDeleteOnClose)
            widget->deleteLater();
        emit SignalPopRefused(info.nPopType, info.strPopId);
        return false;
    }
    // One widget may back only one entry; re-popping it under another id is refused without
    // deleting it, because it is still shown under the first id.
    if (IndexOfWidget(widget) >= 0) {
        ZV_LOG(4, "ModalPopMgr", "PopWidget refused, widget already popped under another id[{}].", info.strPopId);
        emit SignalPopRefused(info.nPopType, info.strPopId);
        return false;
    }

    // The host is the window to dim: the given mask parent's window, else the current top window.
    // A widget cannot dim a window it is or contains, so that case falls back to a stand-alone
    // pop.
    QWidget* host = info.pMaskParent ? info.pMaskParent->window() : GetTopWindow();
    if (host && (host == widget || widget->isAncestorOf(host)))
        host = nullptr;

    Entry entry;
    entry.type = info.nPopType;
    entry.id = info.strPopId;
    // raw is a plain address kept for IndexOfWidget, so the entry can still be found by address
    // while the widget is being destroyed.
    entry.raw = widget;
    entry.widget = widget;
    entry.host = host;
    // Saved so RestoreFocus can return to it when this pop ends.
    entry.previousFocus = QApplication::focusWidget();
    entry.deleteOnClose = info.bDeleteOnClose;
    if (host) {
        // Pops on one host share a single mask; its close request is connected only when the mask
        // is created, so one request ends one pop however many the mask holds.
        ModalMaskWidget* mask = ModalMaskWidget::FindOn(host);
        if (!mask) {
            mask = new ModalMaskWidget(host);
            connect(mask, &ModalMaskWidget::SignalCloseRequested, this, [this](QWidget* w) {
                const int index = IndexOfWidget(w);
                if (index >= 0)
                    End(index, false);
            });
        }
        entry.mask = mask;
        mask->AddPop(widget, info.nAlignment, info.ptOffset, info.nMaskMode, info.bCloseOnMaskClick);
    } else {
        // No window to cover: the widget becomes a window of its own that blocks the application.
        const bool frameless = widget->windowFlags().testFlag(Qt::FramelessWindowHint);
        // Reparenting to null makes the widget a top-level dialog; a frameless widget keeps that
        // flag because setParent replaces the flags.
        widget->setParent(nullptr, Qt::Dialog | (frameless ? Qt::FramelessWindowHint : Qt::WindowFlags()));
        widget->setWindowModality(Qt::ApplicationModal);
        TopWindowProvider::MarkAsFloating(widget);
        widget->adjustSize();
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            // A Wayland window cannot place itself: the compositor chooses where the pop appears.
            ZV_LOG(8, "ModalPopMgr", "PopWidget id[{}] placed by the compositor, platform[{}].", info.strPopId,
                   QGuiApplication::platformName());
        } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // Centres the pop on the primary screen's work area: a 400 by 300 pop on a 1920 by
            // 1040 area at the origin gets its top-left at (760, 370).
            QRect box(QPoint(0, 0), widget->size());
            box.moveCenter(screen->availableGeometry().center());
            widget->move(box.topLeft());
        }
        widget->show();
        widget->raise();
        widget->activateWindow();
    }
    FocusInto(widget);
    // Both watches end the pop with byWidget set: a hide the widget does itself, and its
    // destruction.
    widget->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, [this, widget]() {
        const int index = IndexOfWidget(widget);
        if (index >= 0)
            End(index, true);
    });
    m_entries.append(entry);
    ZV_LOG(8, "ModalPopMgr", "PopWidget type[{}] id[{}] {}.", info.nPopType, info.strPopId,
           host ? "over the top window" : "stand-alone");
    return true;
}

bool ModalPopMgr::IsPopExist(int type, const QString& id) const
{
    const int index = IndexOf(type, id);
    // An entry whose widget has been deleted but not yet ended counts as absent.
    return index >= 0 && m_entries.at(index).widget;
}

QWidget* ModalPopMgr::PopWidgetOf(int type, const QString& id) const
{
    const int index = IndexOf(type, id);
    return index >= 0 ? m_entries.at(index).widget.data() : nullptr;
}

QStringList ModalPopMgr::PopIds(int type) const
{
    QStringList ids;
    for (const Entry& entry : m_entries) {
        if (entry.type == type && entry.widget)
            ids << entry.id;
    }
    return ids;
}

void ModalPopMgr::CloseMaskChild(int type, const QString& id)
{
    const int index = IndexOf(type, id);
    if (index < 0) {
        ZV_LOG(8, "ModalPopMgr", "CloseMaskChild found no pop, type[{}] id[{}].", type, id);
        return;
    }
    End(index, false);
}

void ModalPopMgr::CloseAllWidget(int type)
{
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        // Walks from the end so removals do not shift unvisited entries; the bound is rechecked
        // because End emits SignalPopClosed, and what that triggers may close further pops.
        if (i < m_entries.size() && m_entries.at(i).type == type)
            End(i, false);
    }
}

void ModalPopMgr::CloseAllOnWindow(const QWidget* window)
{
    if (!window)
        return;
    const QWidget* host = window->window();
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        // Only masked pops have a host to match; stand-alone pops stay open.
        if (i < m_entries.size() && m_entries.at(i).mask && m_entries.at(i).host == host)
            End(i, false);
    }
}

void ModalPopMgr::CloseEverything()
{
    while (!m_entries.isEmpty())
        End(m_entries.size() - 1, false);
}

bool ModalPopMgr::eventFilter(QObject* watched, QEvent* event)
{
    // A widget hidden along with its window or mask stays popped; only its own hide or close ends the pop.
    if (event->type() == QEvent::Hide) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const int index = IndexOfWidget(widget);
        // Ended with byWidget set so a widget that hid itself is not closed a second time.
        if (widget && widget->isHidden() && index >= 0)
            End(index, true);
    }
    return QObject::eventFilter(watched, event);
}

int ModalPopMgr::IndexOf(int type, const QString& id) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).type == type && m_entries.at(i).id == id)
            return i;
    }
    return -1;
}

int ModalPopMgr::IndexOfWidget(const QWidget* widget) const
{
    if (!widget)
        return -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).raw == widget)
            return i;
    }
    return -1;
}

void ModalPopMgr::End(int index, bool byWidget)
{
    // Taken out first, so calls made while disposing of the widget, and any nested End, no longer
    // find this entry.
    const Entry entry = m_entries.takeAt(index);
    QWidget* widget = entry.widget.data();
    if (widget) {
        // The filter and the destroyed watch are dropped before the hide below, which would
        // otherwise re-enter End.
        widget->removeEventFilter(this);
        disconnect(widget, &QObject::destroyed, this, nullptr);
    }
    if (entry.mask)
        entry.mask->RemovePop(widget);
    if (widget) {
        // Three endings: a delete-on-close pop is hidden and deleted later; a widget with
        // WA_DeleteOnClose that did not end itself gets close(), which deletes it; any other is
        // only hidden, and taken off the mask so the mask's deletion does not take it along.
        if (entry.deleteOnClose) {
            widget->hide();
            widget->deleteLater();
        } else if (!byWidget && widget->testAttribute(Qt::WA_DeleteOnClose)) {
            widget->close();
        } else {
            widget->hide();
            // Keep a widget the caller owns alive when its mask goes.
            if (entry.mask && widget->parentWidget() == entry.mask)
                widget->setParent(nullptr);
        }
    }
    // The mask goes with its last pop; while another pop on the same host remains, it stays.
    if (entry.mask && entry.mask->PopCount() == 0) {
        entry.mask->hide();
        // A pop raised before the deferred delete runs must get a new mask, not this dying one.
        entry.mask->setObjectName(QString());
        entry.mask->deleteLater();
    }
    RestoreFocus(entry);
    ZV_LOG(8, "ModalPopMgr", "Pop closed, type[{}] id[{}].", entry.type, entry.id);
    emit SignalPopClosed(entry.type, entry.id);
}

void ModalPopMgr::RestoreFocus(const Entry& ended) const
{
    // A code button that counts down by now hands over to the edit it sits in.
    QWidget* target = ended.previousFocus;
    // Climbs from the saved widget to the first visible, enabled ancestor that takes tab focus,
    // stopping at its window; if none qualifies, focus is left alone.
    while (target && !(target->isVisible() && target->isEnabled() && (target->focusPolicy() & Qt::TabFocus)))
        target = target->isWindow() ? nullptr : target->parentWidget();
    if (!target)
        return;
    // A pop still up over the same window keeps the keyboard.
    for (const Entry& other : m_entries) {
        // Stand-alone pops have a null host, so another open stand-alone pop also blocks the
        // hand-back for an ended stand-alone one.
        if (other.widget && other.widget->isVisible() && other.host == ended.host)
            return;
    }
    // The user may have gone to another window meanwhile.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() != target->window())
        return;
    target->setFocus(Qt::OtherFocusReason);
}

void ModalPopMgr::FocusInto(QWidget* widget)
{
    if (!widget)
        return;
    QWidget* focus = QApplication::focusWidget();
    // Leaves focus alone when it is already on the widget or inside it, so a field chosen in the
    // pop keeps focus when the pop is raised again.
    if (focus && (focus == widget || widget->isAncestorOf(focus)))
        return;
    widget->setFocus(Qt::PopupFocusReason);
}

bool modModalPop_PopWidget(DATA_MODAL_INFO info)
{
    return ModalPopMgr::GetInstance()->PopWidget(info);
}

bool modModalPop_GetIfPopExistID(int type, const QString& id)
{
    return ModalPopMgr::GetInstance()->IsPopExist(type, id);
}

QWidget* modModalPop_GetPopWidget(int type, const QString& id)
{
    return ModalPopMgr::GetInstance()->PopWidgetOf(type, id);
}

void modModalPop_CloseMaskChild(int type, const QString& id)
{
    ModalPopMgr::GetInstance()->CloseMaskChild(type, id);
}

void modModalPop_CloseAllWidget(int type)
{
    ModalPopMgr::GetInstance()->CloseAllWidget(type);
}
