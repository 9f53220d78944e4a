/*
 * Forwards mask pops and close-all requests for a window to ModalPopMgr.
 */
#include "ui_base/modal/CCommonMaskWindowProxy.h"

#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/ModalPopMgr.h"

bool CCommonMaskWindowProxy::ShowWidgetToWindowMask(QWidget* window, DATA_POP_MASK_INFO info)
{
    if (!window) {
        ZV_LOG(4, "CCommonMaskWindowProxy", "ShowWidgetToWindowMask without window, id[{}].", info.strPopId);
        return false;
    }
    // info is a copy, so setting the window and pop type here leaves the caller's data unchanged.
    info.pMaskParent = window;
    info.nPopType = kWindowMaskPopType;
    return ModalPopMgr::GetInstance()->PopWidget(info);
}

void CCommonMaskWindowProxy::CloseAllMaskWidget(QWidget* window)
{
    ModalPopMgr::GetInstance()->CloseAllOnWindow(window);
}
