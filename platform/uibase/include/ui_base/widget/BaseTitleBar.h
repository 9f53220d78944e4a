#pragma once

#include "ui_base/translate/TranslatableText.h"
#include "ui_base/window/WindowDragMove.h"

#include <QFrame>
#include <QPointer>

class QHBoxLayout;
class zvLabel;
class zvPushButton;

// Standard title bar: title text, a free content area, and the control box with minimise, maximise/restore
// and close ("CloseBtn"). Dragging it moves the window the target sits in (WindowDragMove: through the window
// system where it can), the target itself or the host's window that embeds it; minimise and maximise act on
// that window too, double-click maximises when allowed. Close closes the target. The buttons also emit their
// signals.
class BaseTitleBar : public QFrame
{
    Q_OBJECT
public:
    explicit BaseTitleBar(QWidget* parent = nullptr, const QString& name = QString());

    void SetTargetWindow(QWidget* window);
    QWidget* TargetWindow() const { return m_pTarget; }

    void SetTitle(const QString& textOrKey, const QStringList& args = {});
    QString Title() const;

    // The whole control box, or single buttons.
    void ShowBtnCtrlBox(bool bShow);
    void ShowMinBtn(bool bShow);
    void ShowMaxBtn(bool bShow);
    void ShowCloseBtn(bool bShow);
    void ShowRightMargin(bool bShow);
    void SetDoubleClickMaximize(bool bEnable) { m_bDoubleClickMax = bEnable; }
    // Whether the close button closes the target window itself (default) or only signals.
    void SetCloseTargetOnClick(bool bClose) { m_bCloseTarget = bClose; }

    // Layout between the title and the control box, for the owner's own buttons.
    QHBoxLayout* ContentLayout() const { return m_pContentLayout; }
    zvPushButton* CloseButton() const { return m_pCloseBtn; }
    zvPushButton* MinButton() const { return m_pMinBtn; }
    zvPushButton* MaxButton() const { return m_pMaxBtn; }
    QFrame* BtnCtrlBox() const { return m_pCtrlBox; }

signals:
    void SignalMinClicked();
    void SignalMaxClicked();
    void SignalCloseClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The window the target sits in: the target itself, or the host's window it is embedded in.
    QWidget* TopLevel() const;
    void ToggleMaximized();
    void RefreshMaxState();

    QPointer<QWidget> m_pTarget;
    TranslatableText m_title;
    zvLabel* m_pTitleLbl = nullptr;
    QHBoxLayout* m_pContentLayout = nullptr;
    QFrame* m_pCtrlBox = nullptr;
    zvPushButton* m_pMinBtn = nullptr;
    zvPushButton* m_pMaxBtn = nullptr;
    zvPushButton* m_pCloseBtn = nullptr;
    QWidget* m_pRightMargin = nullptr;
    WindowDragMove m_drag;
    bool m_bDoubleClickMax = true;
    bool m_bCloseTarget = true;
};
