/*
 * Builds and runs the single settings window: a fixed-width side column with a title and a
 * navigation list, and a page column with its own title bar above a stack of pages. Open creates
 * the window on first use under the main window, calls Rebuild to read entries from the registered
 * setting plugins, then selects the requested page or falls back to the first row. Rows of m_pNav
 * and items of m_entries share one index, and ShowEntry makes each page lazily from the factory
 * registered under the entry's widget key. Sign-in and sign-out signals trigger Rebuild, and a
 * language change triggers Retranslate.
 */
#include "SettingWindow.h"

#include "zv_router/AccountInterface.h"
#include "zv_router/account.h"
#include "zv_router/main_pannel.h"
#include "zv_router/setting.h"

#include "host/SettingPluginBase.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/BaseTitleBar.h"
#include "ui_base/widget/zvPushButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zv_router {
namespace setting {

namespace {
// Tag passed to every ZV_LOG call of this file.
constexpr char kTag[] = "SettingWindow";

// The QPointer turns null once the window is deleted on close, so the next Open builds a new
// window.
QPointer<SettingWindow>& Instance()
{
    static QPointer<SettingWindow> s_window;
    return s_window;
}

// Item names are keys of the "common" context unless they are keys already.
QString ItemText(const QString& name)
{
    // For example, a plain name "Audio" is looked up as "common.Audio".
    if (zvTranslateMgr::IsTranslateKey(name))
        return zvTranslateMgr::Tr(name);
    return zvTranslateMgr::Tr(QStringLiteral("common.") + name);
}
} // namespace

// Qt::Window keeps it a top-level window even though it has a parent.
SettingWindow::SettingWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SettingWindow"));
    // Deletion on close is what lets Instance() read null afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("SettingSide"));
    auto* sideLayout = new QVBoxLayout(side);
    // The side's title lines up with the pages' titles, which start below the title bar.
    sideLayout->setContentsMargins(12, 48, 12, 12);
    sideLayout->setSpacing(12);
    m_pTitle = new QLabel(side);
    m_pTitle->setObjectName(QStringLiteral("SettingTitle"));
    m_pNav = new QListWidget(side);
    m_pNav->setObjectName(QStringLiteral("SettingNavList"));
    m_pNav->setFrameShape(QFrame::NoFrame);
    // Long entry names (French, Portuguese) wrap onto a second line rather than scroll sideways.
    m_pNav->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pNav->setWordWrap(true);
    m_pNav->setTextElideMode(Qt::ElideNone);
    sideLayout->addWidget(m_pTitle);
    sideLayout->addWidget(m_pNav, 1);
    side->setFixedWidth(200);

    // Frameless: the title bar above the pages moves the window, minimises and closes it.
    auto* pageColumn = new QWidget(this);
    pageColumn->setObjectName(QStringLiteral("SettingPageColumn"));
    auto* pageLayout = new QVBoxLayout(pageColumn);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    m_pTitleBar = new BaseTitleBar(pageColumn, QStringLiteral("SettingTitleBar"));
    m_pTitleBar->SetTargetWindow(this);
    m_pTitleBar->ShowMinBtn(true);
    m_pTitleBar->ShowMaxBtn(false);
    m_pTitleBar->SetDoubleClickMaximize(false);
    m_pTitleBar->ShowRightMargin(true);
    m_pStack = new QStackedWidget(pageColumn);
    m_pStack->setObjectName(QStringLiteral("SettingPageStack"));
    pageLayout->addWidget(m_pTitleBar);
    pageLayout->addWidget(m_pStack, 1);
    layout->addWidget(side);
    layout->addWidget(pageColumn, 1);
    // The row index emitted here is used directly as the index into m_entries.
    connect(m_pNav, &QListWidget::currentRowChanged, this, &SettingWindow::ShowEntry);
    // Only connected when an account interface is already registered at construction; otherwise
    // sign-in changes do not rebuild this window.
    if (auto* account = account::getInterface()) {
        connect(account, &account::AccountInterface::signalLogoutDone, this, &SettingWindow::Rebuild);
        connect(account, &account::AccountInterface::signalLoginSuccessed, this, &SettingWindow::Rebuild);
    }
    resize(760, 600);
    // The navigation list is still empty here, so this only sets the window, side title and button
    // texts.
    Retranslate();
}

SettingWindow* SettingWindow::Open(const QString& page)
{
    if (!Instance())
        Instance() = new SettingWindow(main_pannel::GetMainWindowWidget());
    SettingWindow* window = Instance();
    // Rebuilding on every Open makes the entries follow the plugins' current enabled state.
    window->Rebuild();
    // Select fails for an empty page as well as an unknown one, so an empty page is also logged.
    if (!window->Select(page)) {
        ZV_LOG(4, kTag, "gotoSettingPage: no settings page {}, showing the first one.", page);
        // Called explicitly because setCurrentRow on the row that is already current emits no
        // currentRowChanged; -1 makes ShowEntry return at once.
        window->ShowEntry(window->m_entries.isEmpty() ? -1 : 0);
        window->m_pNav->setCurrentRow(window->m_entries.isEmpty() ? -1 : 0);
    }
    // A minimised window comes back when asked for again.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

SettingWindow* SettingWindow::Current()
{
    // Null before the first Open and after the window has been closed.
    return Instance().data();
}

void SettingWindow::CloseCurrent()
{
    // The window is deleted later through WA_DeleteOnClose, after which Current() returns null.
    if (Instance())
        Instance()->close();
}

// Keys come in navigation row order.
QStringList SettingWindow::ItemKeys() const
{
    QStringList keys;
    for (const Entry& entry : m_entries)
        keys << entry.key;
    return keys;
}

QString SettingWindow::CurrentItemKey() const
{
    const int row = m_pNav->currentRow();
    // With no current row (-1) or a row past the entries, the result is an empty string.
    return row >= 0 && row < m_entries.size() ? m_entries.at(row).key : QString();
}

QWidget* SettingWindow::CurrentPage() const
{
    return m_pStack->currentWidget();
}

void SettingWindow::Rebuild()
{
    // Kept as a key rather than a row, because rows can shift once the entries are read again.
    const QString current = CurrentItemKey();
    for (Entry& entry : m_entries) {
        // Pages are deleted later, after they have left the stack below.
        if (entry.page)
            entry.page->deleteLater();
    }
    // removeWidget does not delete, so widgets are removed from index 0 until the stack is empty.
    while (m_pStack->count() > 0)
        m_pStack->removeWidget(m_pStack->widget(0));
    m_entries.clear();
    // Without blocking, clearing and refilling the list would emit currentRowChanged and call
    // ShowEntry while m_entries is only partly filled.
    m_pNav->blockSignals(true);
    m_pNav->clear();
    for (QObject* object : RegisteredSettingPlugins()) {
        auto* plugin = qobject_cast<SettingPluginBase*>(object);
        if (!plugin) {
            ZV_LOG(4, kTag, "{} is no settings plugin, skipped.", QString::fromLatin1(object->metaObject()->className()));
            continue;
        }
        // A plugin whose settings are disabled adds no rows at all.
        if (!plugin->IsSettingEnabled())
            continue;
        for (const SettingItemDataAndFunction& item : plugin->settingItems()) {
            Entry entry;
            entry.key = item.strKey;
            // The plugin's transferred name is what ItemText later translates, here and in
            // Retranslate.
            entry.name = plugin->transferSettingName(item.strName);
            entry.widgetKey = item.strWidgetKey;
            m_entries.append(entry);
            auto* row = new QListWidgetItem(ItemText(entry.name), m_pNav);
            // The row carries the item key under Qt::UserRole.
            row->setData(Qt::UserRole, entry.key);
        }
    }
    m_pNav->blockSignals(false);
    // With no entries the list and stack stay empty and CurrentPage() is null; otherwise, when the
    // previous key is gone or was empty, row 0 is shown.
    if (!m_entries.isEmpty() && !Select(current)) {
        // With signals unblocked this emits currentRowChanged and so calls ShowEntry(0); the
        // second call below then finds the page made and only sets it current.
        m_pNav->setCurrentRow(0);
        ShowEntry(0);
    }
}

bool SettingWindow::Select(const QString& page)
{
    // An empty page never matches, even an entry whose key is empty.
    if (page.isEmpty())
        return false;
    for (int row = 0; row < m_entries.size(); ++row) {
        const Entry& entry = m_entries.at(row);
        // An entry matches by item key or widget key, and the first matching row wins.
        if (entry.key == page || entry.widgetKey == page) {
            m_pNav->setCurrentRow(row);
            // Explicit for the same reason as in Open: setCurrentRow on the current row emits no
            // signal.
            ShowEntry(row);
            return true;
        }
    }
    return false;
}

void SettingWindow::ShowEntry(int row)
{
    // Row -1 and rows past the entries are ignored.
    if (row < 0 || row >= m_entries.size())
        return;
    Entry& entry = m_entries[row];
    // The QPointer is null both before the first visit and after the page was deleted elsewhere,
    // so either way a page is made now.
    if (!entry.page) {
        const CreateFunction create = GetCreateFunction(entry.widgetKey);
        // The factory gets the stack as the page's parent.
        QWidget* page = create ? create(m_pStack) : nullptr;
        if (!page) {
            ZV_LOG(4, kTag, "Settings page {} could not be created ({}).", entry.widgetKey,
                   create ? "the factory answered null" : "no factory");
            auto* placeholder = new QLabel(m_pStack);
            placeholder->setObjectName(QStringLiteral("SettingPagePlaceholder"));
            placeholder->setAlignment(Qt::AlignCenter);
            placeholder->setText(zvTranslateMgr::Tr(QStringLiteral("zv_router.This page is unavailable")));
            // The placeholder is stored as the entry's page, so the factory is not asked again for
            // this entry until the next Rebuild.
            page = placeholder;
        }
        entry.page = page;
        m_pStack->addWidget(page);
    }
    m_pStack->setCurrentWidget(entry.page);
}

void SettingWindow::Retranslate()
{
    setWindowTitle(zvTranslateMgr::Tr(QStringLiteral("common.Settings")));
    m_pTitle->setText(zvTranslateMgr::Tr(QStringLiteral("common.Settings")));
    m_pTitleBar->MinButton()->setAccessibleName(zvTranslateMgr::Tr(QStringLiteral("ui_base.Minimize")));
    m_pTitleBar->CloseButton()->setAccessibleName(zvTranslateMgr::Tr(QStringLiteral("ui_base.Close")));
    // Bounded by both counts so a list and entries of different lengths never index past either.
    for (int row = 0; row < m_entries.size() && row < m_pNav->count(); ++row)
        m_pNav->item(row)->setText(ItemText(m_entries.at(row).name));
}

void SettingWindow::changeEvent(QEvent* event)
{
    // Qt sends LanguageChange to widgets when a translator is installed or removed.
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    // The base class still handles every event, including this one.
    QWidget::changeEvent(event);
}

} // namespace setting
} // namespace zv_router
