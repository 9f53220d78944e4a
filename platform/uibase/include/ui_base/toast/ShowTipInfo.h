#pragma once

#include <QMetaType>
#include <QString>

#include <functional>

// A toast request. Without a text, the text of the tip code (ConvertToTip) is shown; with neither, or with
// bShow false, nothing is shown.
struct _ShowTipInfo
{
    int nTipCode = 0;
    bool bShow = true;
    QString strIcon;                  // dynamic property "icon" of the toast, for style sheets
    int nDurationMs = 0;              // 0: the default of about 3 s
    int nTipType = 0;                 // dynamic property "tipType"; 2 is the plain text toast
    QString strText;
    std::function<void()> funcFinished; // runs once the toast has gone
    int nLayer = 1;                   // 1: centred over the host's top window; 0: centred on the screen
};
Q_DECLARE_METATYPE(_ShowTipInfo)
