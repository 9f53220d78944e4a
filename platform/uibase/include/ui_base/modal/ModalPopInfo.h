#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

// A modal pop request: the widget is shown centred (by default) on a mask laid over a host window. One pop
// per (type, id) at a time.
struct DATA_MODAL_INFO
{
    int nPopType = 0;
    QString strPopId;
    QPointer<QWidget> pWidget;
    int nMaskMode = 0;                // 0: clear mask (still blocks the window), 1: dimmed mask
    int nAlignment = 0;               // Qt::Alignment of the widget on the mask; 0 is centred
    QPoint ptOffset;                  // added to the aligned position
    QPointer<QWidget> pMaskParent;    // window to cover; null: the host's top window
    bool bCloseOnMaskClick = false;   // a click on the mask outside the widget closes the pop
    bool bDeleteOnClose = false;      // the service deletes the widget when the pop ends (or is refused)
};

// Request for a window's own mask (CCommonMaskWindowProxy); same fields, pMaskParent set by the proxy.
using DATA_POP_MASK_INFO = DATA_MODAL_INFO;
