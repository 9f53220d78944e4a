#pragma once

#include "ui_base/modal/ModalPopInfo.h"

// Pops on the mask of one particular window (a dialog showing a further step inside itself). These pops
// have their own type, so closing all modal pops of type 0 leaves them alone.
class CCommonMaskWindowProxy
{
public:
    static const int kWindowMaskPopType = 1000;

    static bool ShowWidgetToWindowMask(QWidget* window, DATA_POP_MASK_INFO info);
    static void CloseAllMaskWidget(QWidget* window);
};
