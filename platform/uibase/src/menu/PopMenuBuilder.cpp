/*
 * Builds and pops up a QMenu from a list of item descriptions. Fill turns each entry into a
 * separator, a sub-menu filled recursively, or an action whose callback runs later through a
 * zero-delay timer. ShowMenu creates the menu under an owner, fills it, optionally right-aligns it
 * to the point and shows it without blocking. The two mod functions wrap these.
 */
#include "ui_base/menu/PopMenuBuilder.h"

#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/style/ColorScheme.h"
#include "ui_base/window/TopWindowProvider.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

namespace {

QIcon RedPointIcon()
{
    // A 16 px transparent icon with a 6 px dot in the middle, spanning 5 to 11 on both axes, in
    // the scheme's "danger-icon" colour.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorScheme::Color("danger-icon"));
    painter.drawEllipse(QRectF(5, 5, 6, 6));
    return QIcon(pixmap);
}

} // namespace

void PopMenuBuilder::Fill(QMenu* menu, const QList<POP_MENU_ITEM_DATA>& items, QObject* context)
{
    // Without a context, the application object acts as the receiver, so callbacks still have an
    // object to run on.
    QObject* receiver = context ? context : QCoreApplication::instance();
    for (const POP_MENU_ITEM_DATA& item : items) {
        if (item.bSeparator) {
            menu->addSeparator();
            continue;
        }
        // A "toSubMenu" entry becomes a sub-menu whose own entries come from subItems.
        if (item.strIndicator == QLatin1String("toSubMenu")) {
            QMenu* sub = menu->addMenu(item.strText.trimmed());
            sub->setObjectName(item.strSubMenuName.isEmpty() ? QStringLiteral("PopSubMenu") : item.strSubMenuName);
            sub->menuAction()->setObjectName(item.strActionName);
            sub->setEnabled(item.bEnabled);
            // The same context is passed down, so callbacks at every depth depend on one receiver.
            Fill(sub, item.subItems, context);
            continue;
        }
        // Blanks that indent a label (a sub-menu's choices) would be read out; the menu's check column
        // indents the choices already.
        QAction* action = menu->addAction(item.strText.trimmed());
        action->setObjectName(item.strActionName);
        action->setEnabled(item.bEnabled);
        // Only checked entries become checkable; an unchecked entry shows no check column state at
        // all.
        if (item.IsChecked()) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (item.strIndicator == QLatin1String("redPoint"))
            action->setIcon(RedPointIcon());
        if (item.funcCallback) {
            // Copies are taken so the lambda does not depend on the item list, which may be gone
            // when the action fires.
            const auto callback = item.funcCallback;
            const QString name = item.strActionName;
            // The guard also serves as the timer's context: if the receiver is destroyed before
            // the zero-delay timer fires, Qt drops the call.
            QPointer<QObject> guard(receiver);
            QObject::connect(action, &QAction::triggered, action, [callback, name, guard]() {
                // After the menu has closed, so the callback may open windows or rebuild the menu; not at
                // all once the owner is gone.
                if (guard)
                    QTimer::singleShot(0, guard.data(), [callback, name]() { callback(name); });
            });
        }
    }
}

QMenu* PopMenuBuilder::ShowMenu(const QList<POP_MENU_ITEM_DATA>& items, const POP_MENU_SHOW_DATA& show)
{
    if (items.isEmpty()) {
        ZV_LOG(4, "PopMenu", "ShowMenu without items.");
        return nullptr;
    }
    auto* menu = new QMenu(show.pOwner.data());
    menu->setObjectName(show.strMenuName);
    // The menu deletes itself after closing, so the returned pointer is valid only until then.
    menu->setAttribute(Qt::WA_DeleteOnClose, true);
    TopWindowProvider::MarkAsFloating(menu);
    Fill(menu, items, show.pOwner.data());
    QPoint pos = show.ptGlobal;
    if (show.bAlignRight)
        pos.rx() -= menu->sizeHint().width();
    menu->popup(pos);
    return menu;
}

QMenu* modPopMenu_ShowMenu(const QList<POP_MENU_ITEM_DATA>& items, const POP_MENU_SHOW_DATA& show)
{
    return PopMenuBuilder::ShowMenu(items, show);
}

void modPopMenu_AppendSeperator(QList<POP_MENU_ITEM_DATA>& items)
{
    // For such an entry, Fill reads only bSeparator.
    POP_MENU_ITEM_DATA separator;
    separator.bSeparator = true;
    items.append(separator);
}
