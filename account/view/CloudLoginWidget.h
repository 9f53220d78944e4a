#pragma once

#include <QFrame>

class LoginWayWidget;
class zvStackedLayout;

// First page of the login widget: the page of the current login way on top, the "Others" divider and the
// row of the other login ways below.
class CloudLoginWidget : public QFrame
{
    Q_OBJECT
public:
    explicit CloudLoginWidget(QWidget* parent = nullptr);

    zvStackedLayout* GetLoginWayStack() const { return m_pLoginWayStack; }
    LoginWayWidget* GetLoginWayWidget() const { return m_pLoginWayWidget; }
    QFrame* GetMidLine() const { return m_pMidLine; }
    // Gives the keyboard to the current login way's page, by that page's rule.
    void FocusCurrentPage();
    // Shown while the window is still being built, it waits for the window (see LoginPageBase).
    void setVisible(bool visible) override;

public slots:
    void SlotCurrentPageChanged(QWidget* pWidget);
    void SlotHistoryDone();
    void SlotRefreshAllBtn(int nBtnSize);

private:
    QFrame* m_pTopFrame = nullptr;
    zvStackedLayout* m_pLoginWayStack = nullptr;
    LoginWayWidget* m_pLoginWayWidget = nullptr;
    QFrame* m_pMidLine = nullptr;
};
