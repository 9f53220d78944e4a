#include "ui_base/window/WindowLayerMgr.h"

#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/window/TopWindowProvider.h"

#include <QApplication>
#include <QGuiApplication>

WindowLayerMgr* WindowLayerMgr::GetInstance()
{
    static QPointer<WindowLayerMgr> instance;
    if (!instance)
        instance = new WindowLayerMgr(QCoreApplication::instance());
    return instance;
}

WindowLayerMgr::WindowLayerMgr(QObject* parent) : QObject(parent) {}

QWidget* WindowLayerMgr::GetParentWindow(int type, bool bRaise)
{
    Q_UNUSED(type)
    QWidget* window = GetTopWindow();
    if (window && bRaise)
        GetInstance()->RaiseWindow(window);
    return window;
}

Qt::WindowModality WindowLayerMgr::NeedModal()
{
    return GetTopWindow() ? Qt::WindowModal : Qt::ApplicationModal;
}

void WindowLayerMgr::SetForegroundWidget(QWidget* window)
{
    if (!window)
        return;
    window = window->window();
    // Out of the task bar as it was before (maximised stays maximised).
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    GetInstance()->RaiseWindow(window);
    window->activateWindow();
    // A Wayland compositor activates a window only with a token from the program the user worked in
    // (xdg-activation), which Qt 5.15 neither asks for nor passes on: the request above is ignored there, so the
    // window asks for the user's attention instead (an urgent task-bar entry, where the desktop shows one).
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        QApplication::alert(window);
        ZV_LOG(8, "WindowLayerMgr", "Platform[{}] lets no window activate itself: window[{}] asks for attention.",
               QGuiApplication::platformName(), window->objectName());
    }
}

void WindowLayerMgr::AddWindow(QWidget* window, int layer)
{
    if (!window)
        return;
    Prune();
    const int index = IndexOf(window);
    if (index >= 0) {
        m_entries[index].layer = layer;
    } else {
        m_entries.append(Entry{window, layer});
        connect(window, &QObject::destroyed, this, &WindowLayerMgr::Prune, Qt::QueuedConnection);
    }
    Restack();
}

void WindowLayerMgr::RemoveWindow(QWidget* window)
{
    const int index = IndexOf(window);
    if (index >= 0)
        m_entries.removeAt(index);
}

void WindowLayerMgr::RaiseWindow(QWidget* window)
{
    if (!window)
        return;
    Prune();
    int index = IndexOf(window);
    if (index < 0) {
        // Unknown windows join the ordinary layer on first raise.
        m_entries.append(Entry{window, NormalLayer});
        index = m_entries.size() - 1;
    }
    Entry entry = m_entries.takeAt(index);
    int insertAt = m_entries.size();
    while (insertAt > 0 && m_entries.at(insertAt - 1).layer > entry.layer)
        --insertAt;
    m_entries.insert(insertAt, entry);
    Restack();
}

void WindowLayerMgr::LowerWindow(QWidget* window)
{
    Prune();
    const int index = IndexOf(window);
    if (index < 0)
        return;
    Entry entry = m_entries.takeAt(index);
    int insertAt = 0;
    while (insertAt < m_entries.size() && m_entries.at(insertAt).layer < entry.layer)
        ++insertAt;
    m_entries.insert(insertAt, entry);
    if (entry.window)
        entry.window->lower();
    Restack();
}

QList<QWidget*> WindowLayerMgr::Windows() const
{
    QList<QWidget*> windows;
    for (const Entry& entry : m_entries) {
        if (entry.window)
            windows << entry.window;
    }
    return windows;
}

QWidget* WindowLayerMgr::TopMostWindow() const
{
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        if (m_entries.at(i).window)
            return m_entries.at(i).window;
    }
    return nullptr;
}

int WindowLayerMgr::LayerOf(const QWidget* window) const
{
    const int index = IndexOf(window);
    return index >= 0 ? m_entries.at(index).layer : -1;
}

void WindowLayerMgr::Clear()
{
    m_entries.clear();
}

void WindowLayerMgr::Prune()
{
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        if (!m_entries.at(i).window)
            m_entries.removeAt(i);
    }
}

void WindowLayerMgr::Restack()
{
    // Raising bottom to top leaves the window system's order equal to ours.
    for (const Entry& entry : qAsConst(m_entries)) {
        if (entry.window && entry.window->isVisible())
            entry.window->raise();
    }
}

int WindowLayerMgr::IndexOf(const QWidget* window) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).window == window)
            return i;
    }
    return -1;
}

void SetForegroundWidget(QWidget* window)
{
    WindowLayerMgr::SetForegroundWidget(window);
}
