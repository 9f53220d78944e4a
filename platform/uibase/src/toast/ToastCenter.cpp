/*
 * Keeps one application-wide ToastCenter that turns _ShowTipInfo requests into ToastTip popups.
 * Show fills in text from the tip code when none is given, closes the toast on screen so one shows
 * at a time, parents the new toast to the top window or lets it be a window of its own, and
 * records a copy in a history of at most 32 entries. Parentless toasts are tracked so they can be
 * deleted at aboutToQuit.
 */
#include "ui_base/toast/ToastCenter.h"

#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/toast/TipCodeTable.h"
#include "ui_base/toast/ToastTip.h"
#include "ui_base/window/TopWindowProvider.h"

#include <QApplication>

namespace {
// Past this many entries the oldest are dropped first.
const int kHistoryLimit = 32;
}

ToastCenter* ToastCenter::GetInstance()
{
    // A QPointer, so if the application object deletes the center, the next call builds a new one
    // instead of returning a dangling pointer.
    static QPointer<ToastCenter> instance;
    if (!instance)
        instance = new ToastCenter(QCoreApplication::instance());
    return instance;
}

ToastCenter::ToastCenter(QObject* parent) : QObject(parent)
{
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &ToastCenter::DeleteWindowToasts);
}

void ToastCenter::DeleteWindowToasts()
{
    // Toasts without a parent are windows of their own: nothing else would delete one still on screen when
    // the event loop ends. (Later, once the application object is gone, a widget can no longer be deleted.)
    for (const QPointer<ToastTip>& toast : qAsConst(m_windowToasts))
        delete toast.data();
    m_windowToasts.clear();
}

bool ToastCenter::Show(const _ShowTipInfo& info)
{
    if (!info.bShow)
        return false;
    _ShowTipInfo shown = info;
    if (shown.strText.isEmpty() && shown.nTipCode != 0)
        shown.strText = ConvertToTip(shown.nTipCode);
    if (shown.strText.isEmpty()) {
        ZV_LOG(4, "ToastCenter", "Toast without text ignored, code[{}].", shown.nTipCode);
        return false;
    }
    // ToastTip is a widget and widgets need a QApplication, so a console application or plain test
    // refuses the request.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        ZV_LOG(4, "ToastCenter", "Toast without a widget application ignored.");
        return false;
    }
    // Closing deletes the old toast (it sets WA_DeleteOnClose), which also runs its finished
    // callback.
    if (m_pCurrent)
        m_pCurrent->close();

    // Layer 0 asks for a window of its own; any other layer puts the toast inside the top window,
    // or in a window of its own when there is no top window.
    QWidget* host = shown.nLayer == 0 ? nullptr : GetTopWindow();
    const int duration = shown.nDurationMs > 0 ? shown.nDurationMs : DefaultDurationMs();
    auto* toast = new ToastTip(shown.strText, host, duration);
    if (!host) {
        // Deleted toasts leave null QPointers behind; pruning them here keeps the list from
        // growing.
        m_windowToasts.removeAll(nullptr);
        m_windowToasts.append(toast);
    }
    toast->setProperty("tipType", shown.nTipType);
    if (!shown.strIcon.isEmpty())
        toast->setProperty("icon", shown.strIcon);
    if (shown.funcFinished) {
        // The callback runs on destroyed, after the toast has closed and been deleted, whether it
        // faded out or was replaced by a newer one.
        const std::function<void()> finished = shown.funcFinished;
        connect(toast, &QObject::destroyed, this, [finished]() { finished(); });
    }
    m_pCurrent = toast;
    toast->Popup();

    // The history keeps no callback, so a stored entry cannot call back into the caller later.
    shown.funcFinished = nullptr;
    m_history.append(shown);
    while (m_history.size() > kHistoryLimit)
        m_history.removeFirst();
    ZV_LOG(8, "ToastCenter", "Toast shown, code[{}] type[{}].", shown.nTipCode, shown.nTipType);
    emit toastShown(shown.strText, shown.nTipCode);
    return true;
}

void ShowToastTip(int tipCode, int tipType)
{
    _ShowTipInfo info;
    info.nTipCode = tipCode;
    info.nTipType = tipType;
    ToastCenter::GetInstance()->Show(info);
}

void ShowToastTip(const _ShowTipInfo& info)
{
    ToastCenter::GetInstance()->Show(info);
}

void ShowToastTip(const QString& text)
{
    _ShowTipInfo info;
    info.nTipType = 2;
    info.strText = text;
    ToastCenter::GetInstance()->Show(info);
}

ToastTip* ToastCenter::CurrentToast() const
{
    return m_pCurrent.data();
}
