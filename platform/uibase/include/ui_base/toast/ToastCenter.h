#pragma once

#include "ui_base/toast/ShowTipInfo.h"

#include <QList>
#include <QObject>
#include <QPointer>

class ToastTip;

// Shows toasts, one at a time (a new toast replaces the one on screen), and keeps a short record of what
// was shown, which tests and diagnostics can read.
class ToastCenter : public QObject
{
    Q_OBJECT
public:
    static ToastCenter* GetInstance();

    // True when a toast went up.
    bool Show(const _ShowTipInfo& info);
    ToastTip* CurrentToast() const;
    // Toasts shown, oldest first, with their final text; at most the last 32.
    QList<_ShowTipInfo> LastToasts() const { return m_history; }
    void ClearHistory() { m_history.clear(); }

    static int DefaultDurationMs() { return 3000; }
    // Deletes the toasts that are windows of their own. Runs when the event loop ends; a program that ends
    // without one (a test) calls it itself.
    void DeleteWindowToasts();

signals:
    void toastShown(const QString& text, int code);

private:
    explicit ToastCenter(QObject* parent = nullptr);

    QPointer<ToastTip> m_pCurrent;
    QList<QPointer<ToastTip>> m_windowToasts;
    QList<_ShowTipInfo> m_history;
};

// A toast with the text of a host tip code; tipType goes to the toast's "tipType" property.
void ShowToastTip(int tipCode, int tipType);
void ShowToastTip(const _ShowTipInfo& info);
// A plain text toast.
void ShowToastTip(const QString& text);
