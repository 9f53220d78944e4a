/*
 * Keeps the main window in a QPointer so that, once it is deleted, GetMainWindowWidget returns
 * null instead of a deleted widget; it is also null before it is set.
 */
#include "zv_router/main_pannel.h"

#include <QPointer>
#include <QWidget>

namespace zv_router {
namespace main_pannel {

namespace {
QPointer<QWidget>& MainWindow()
{
    static QPointer<QWidget> s_window;
    return s_window;
}
} // namespace

QWidget* GetMainWindowWidget()
{
    return MainWindow().data();
}

void SetMainWindowWidget(QWidget* pWidget)
{
    // Setting null clears the stored window.
    MainWindow() = pWidget;
}

} // namespace main_pannel
} // namespace zv_router
