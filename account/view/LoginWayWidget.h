#pragma once

#include "view/LoginPageBase.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

#include <functional>


class LoginWayIconButton;
class zvHBoxLayout;
class zvStackedLayout;

// The row of login-way buttons under the login form. The way whose page is shown has no button; the
// other ways of the region list ("account.view.cloud_login_view") have one each, in the list's order.
// Clicking a button shows that way's page, and the button then takes over the way that was shown before.
class LoginWayWidget : public QFrame
{
    Q_OBJECT
public:
    // Creates the page of a login way (null for a way without page). Tests put light pages in its place.
    using PageFactory = std::function<LoginPageBase*(const QString& way, QWidget* parent)>;

    static constexpr const char* kWayPhone = "cloud_login_by_phone";
    static constexpr const char* kWayEnterprise = "cloud_login_by_enterprise";
    static constexpr const char* kWayWechat = "cloud_login_by_wechat";
    static constexpr const char* kWayEmail = "cloud_login_by_email";

    explicit LoginWayWidget(QWidget* parent = nullptr);

    // Builds (again) the buttons and the current way from the configuration and the region list, and shows
    // the current way's page. Pages already made are kept, so a repeated run never duplicates pages,
    // buttons or rows.
    void InitLoginWays(zvStackedLayout* stack);

    QString CurrentWay() const { return m_strCurrentWay; }
    QList<LoginWayIconButton*> Buttons() const { return m_listBtns; }
    // The pages made so far. A page is made when its way is first shown or asked for with Page().
    QMap<QString, LoginPageBase*> Pages() const;
    // The page of a listed way, made on first use; null for a way that is not listed or has no page.
    LoginPageBase* Page(const QString& way);

    // Translation key of a way's button text; empty for a name that is no login way.
    static QString WayText(const QString& way);
    static bool IsLoginWay(const QString& way) { return !WayText(way).isEmpty(); }

    static void SetPageFactory(PageFactory factory);
    static LoginPageBase* CreatePage(const QString& way, QWidget* parent);

signals:
    void SignalBtnClick(QWidget* pCurrentWidget);
    void SignalRefreshAllBtn(int nBtnSize);

public slots:
    void SlotOnBtnClicked();

private:
    void RefreshAllBtn();
    void SwitchToPage(LoginPageBase* page);
    void ClearButtons();

    zvHBoxLayout* m_pBtnLayout = nullptr;
    QString m_strCurrentWay;
    QList<LoginWayIconButton*> m_listBtns;
    QMap<QString, QPointer<LoginPageBase>> m_mapPages;
    QPointer<zvStackedLayout> m_pStack;
    // The region list of the last InitLoginWays, in order.
    QStringList m_listWays;
};
