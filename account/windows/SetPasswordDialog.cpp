#include "windows/SetPasswordDialog.h"

#include "login/AccountLoginHelper.h"
#include "windows/SetPasswordFrame.h"

#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/CCommonMaskWindowProxy.h"
#include "ui_base/widget/BaseTitleBar.h"
#include "ui_base/window/HighDpiMgr.h"

#include <QEvent>
#include <QFrame>
#include <QLayout>

namespace {

const char* const kTag = "SetPasswordDialog";

} // namespace

SetPasswordDialog::SetPasswordDialog(QWidget* parent) : SharpShadowSimpleDialog(parent)
{
    setObjectName(QStringLiteral("SetPasswordDialog"));
    HighDpiMgr::Register(this, "SetPasswordDialog");
    setWindowFlags(windowFlags() | Qt::Window);
    // The window manager keeps only a guarded reference; the next request builds a fresh window.
    setAttribute(Qt::WA_DeleteOnClose);
    if (TitleBar())
        TitleBar()->ShowBtnCtrlBox(true);

    auto* content = new QFrame(GetContentBox());
    content->setObjectName(QStringLiteral("Content"));
    auto* contentLayout = new zvVBoxLayout(content);
    contentLayout->setContentsMargins(HighDpiMgr::Scaled(40), 0, HighDpiMgr::Scaled(40), HighDpiMgr::Scaled(32));
    contentLayout->AddVSpecing(QStringLiteral("pV4Space"));
    m_pFrame = new SetPasswordFrame(content);
    contentLayout->addWidget(m_pFrame);
    GetContentLayout()->addWidget(content);
    setFixedWidth(HighDpiMgr::Scaled(400) + 2 * ShadowWidth());

    m_pFrame->UpdateSendToText();

    AccountLoginHelper* engine = AccountLoginHelper::GetInstance();
    connect(engine, &AccountLoginHelper::SignalLogoutDone, this, &QWidget::close);
    connect(engine, &AccountLoginHelper::SignalReturnLoginPage, this, &SetPasswordDialog::OnReturnLoginPage);
}

bool SetPasswordDialog::ShowWidgetInMask(QWidget* widget)
{
    if (!widget) {
        ZV_LOG(4, kTag, "ShowWidgetInMask without widget.");
        return false;
    }
    DATA_POP_MASK_INFO info;
    info.nPopType = 0;
    info.strPopId = QString::fromLatin1(kMaskPopId);
    info.pWidget = widget;
    info.nMaskMode = 1;
    info.nAlignment = Qt::AlignCenter;
    info.bCloseOnMaskClick = false;
    info.bDeleteOnClose = true;
    return CCommonMaskWindowProxy::ShowWidgetToWindowMask(this, info);
}

bool SetPasswordDialog::event(QEvent* event)
{
    const bool bHandled = SharpShadowSimpleDialog::event(event);
    // The steps differ in height and the rule texts wrap: the window follows its content, measured at the
    // window's own (fixed) width. adjustSize() measures at the preferred width, where a rule may fit on one
    // line that wraps at the real width and loses its second line.
    if (event->type() == QEvent::LayoutRequest && isWindow()) {
        QLayout* top = layout();
        if (top && top->hasHeightForWidth())
            resize(width(), top->totalHeightForWidth(width()));
        else
            adjustSize();
    }
    return bHandled;
}

void SetPasswordDialog::OnReturnLoginPage(bool bSaved)
{
    if (!bSaved)
        return;
    ZV_LOG(8, kTag, "Password saved, close.");
    close();
}
