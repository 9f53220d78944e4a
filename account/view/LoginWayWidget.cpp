#include "view/LoginWayWidget.h"

#include "view/LoginPageBase.h"
#include "view/LoginWayIconButton.h"
#include "view/LoginWayTable.h"

#include "host/PublicEnv.h"
#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvStackedLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/region/RegionConfig.h"
#include "ui_base/style/ColorScheme.h"
#include "ui_base/widget/UICommon.h"

namespace {

const char kTag[] = "LoginWayWidget";
const char kWayRegion[] = "account.view.cloud_login_view";
// More buttons than this never fit under the form.
const int kMaxButtons = 4;

LoginWayWidget::PageFactory& Factory()
{
    static LoginWayWidget::PageFactory factory;
    return factory;
}

} // namespace

LoginWayWidget::LoginWayWidget(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("LoginWayWidget"));
    // The ways' icons, keyed on the way names the buttons carry.
    if (!ColorScheme::Instance()->ApplySheet(this, QStringLiteral(":/account/style/loginways.qss")))
        ZV_LOG(4, kTag, "The login ways' style sheet is missing.");
}

QString LoginWayWidget::WayText(const QString& way)
{
    const LoginWayTable::Way* row = LoginWayTable::Find(way);
    return row ? QString::fromLatin1(row->caption) : QString();
}

void LoginWayWidget::SetPageFactory(PageFactory factory)
{
    Factory() = std::move(factory);
}

LoginPageBase* LoginWayWidget::CreatePage(const QString& way, QWidget* parent)
{
    if (Factory())
        return Factory()(way, parent);
    const LoginWayTable::Way* row = LoginWayTable::Find(way);
    return row ? row->makePage(parent) : nullptr;
}

QMap<QString, LoginPageBase*> LoginWayWidget::Pages() const
{
    QMap<QString, LoginPageBase*> pages;
    for (auto it = m_mapPages.cbegin(); it != m_mapPages.cend(); ++it) {
        if (it.value())
            pages.insert(it.key(), it.value());
    }
    return pages;
}

void LoginWayWidget::ClearButtons()
{
    for (LoginWayIconButton* button : qAsConst(m_listBtns)) {
        m_pBtnLayout->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
    m_listBtns.clear();
}

void LoginWayWidget::InitLoginWays(zvStackedLayout* stack)
{
    // A history reload brings the configured way back, except to someone typing on the page in front: that
    // page stays, with the keyboard where it is.
    const QString previousWay = m_strCurrentWay;
    const LoginPageBase* current = m_mapPages.value(m_strCurrentWay);
    const QString typedWay = current && current->HasUserInput() ? m_strCurrentWay : QString();
    // A value that names no way leaves the current one.
    if (const LoginWayTable::Way* first = LoginWayTable::ForDefaultOrder(
            PublicEnv::Instance()->GetInt(QStringLiteral("account.default_login_way"), 0)))
        m_strCurrentWay = QLatin1String(first->key);
    if (!typedWay.isEmpty())
        m_strCurrentWay = typedWay;

    m_pStack = stack;
    m_listWays.clear();
    QStringList buttonWays;
    const QStringList region = modRegionConfig_GetRegionByName(QString::fromLatin1(kWayRegion));
    for (const QString& way : region) {
        if (buttonWays.size() > kMaxButtons)
            break;
        if (!IsLoginWay(way)) {
            ZV_LOG(8, kTag, "InitLoginWays: [{}] is no login way, skipped.", way);
            continue;
        }
        if (m_listWays.contains(way)) {
            ZV_LOG(4, kTag, "InitLoginWays: [{}] listed twice, skipped.", way);
            continue;
        }
        m_listWays.append(way);
        // A page made for an earlier stack moves to this one.
        LoginPageBase* page = m_mapPages.value(way);
        if (page && stack && stack->indexOf(page) < 0)
            stack->addWidget(page);

        if (m_strCurrentWay.isEmpty() || m_strCurrentWay == way) {
            m_strCurrentWay = way;
            continue;
        }
        buttonWays.append(way);
    }

    // One row for the widget's life. A repeated run keeps the buttons when as many are needed (the history
    // reload at start does), since RefreshAllBtn gives each its way; otherwise it replaces them.
    if (!m_pBtnLayout)
        m_pBtnLayout = new zvHBoxLayout(this, QStringLiteral("LoginWayBtnLayout"));
    if (buttonWays.size() != m_listBtns.size()) {
        ClearButtons();
        for (const QString& way : qAsConst(buttonWays)) {
            auto* button = new LoginWayIconButton(this, way);
            connect(button, &LoginWayIconButton::SignalBtnClick, this, &LoginWayWidget::SlotOnBtnClicked);
            m_pBtnLayout->addWidget(button, 1);
            m_listBtns.append(button);
        }
    }
    ZV_LOG(8, kTag, "InitLoginWays: current[{}] buttons[{}].", m_strCurrentWay, m_listBtns.size());

    RefreshAllBtn();
    if (!typedWay.isEmpty())
        return;
    // The page the reload replaces lets go as it does for a button (the scan page closes its QR code).
    if (previousWay != m_strCurrentWay) {
        if (LoginPageBase* previous = m_mapPages.value(previousWay))
            previous->OnPageDeactivated();
    }
    if (LoginPageBase* page = Page(m_strCurrentWay))
        SwitchToPage(page);
}

LoginPageBase* LoginWayWidget::Page(const QString& way)
{
    if (LoginPageBase* page = m_mapPages.value(way))
        return page;
    // Most people only ever use one way: the other pages wait until they are asked for, which keeps them
    // off the start-up path.
    if (!m_listWays.contains(way))
        return nullptr;
    LoginPageBase* page = CreatePage(way, m_pStack ? m_pStack->parentWidget() : nullptr);
    if (!page)
        return nullptr;
    m_mapPages.insert(way, page);
    if (m_pStack)
        m_pStack->addWidget(page);
    return page;
}

void LoginWayWidget::SlotOnBtnClicked()
{
    auto* button = qobject_cast<LoginWayIconButton*>(sender());
    if (!button)
        return;
    const QString way = button->objectName();
    ZV_LOG(8, kTag, "SlotOnBtnClicked: [{}] -> [{}].", m_strCurrentWay, way);
    if (LoginPageBase* current = m_mapPages.value(m_strCurrentWay))
        current->OnPageDeactivated();
    m_strCurrentWay = way;
    if (LoginPageBase* page = Page(m_strCurrentWay))
        SwitchToPage(page);
    RefreshAllBtn();
}

void LoginWayWidget::RefreshAllBtn()
{
    // The ways other than the current one, in the region's order, go to the buttons in their order.
    QStringList ways;
    for (const QString& way : qAsConst(m_listWays)) {
        if (way != m_strCurrentWay && !WayText(way).isEmpty())
            ways.append(way);
    }
    // A current way outside the list leaves a button without a way: it is hidden rather than doubled.
    int shown = 0;
    for (int i = 0; i < m_listBtns.size(); ++i) {
        LoginWayIconButton* button = m_listBtns.at(i);
        if (i >= ways.size()) {
            button->hide();
            continue;
        }
        button->SetText(WayText(ways.at(i)));
        UICommon_SetObjectNamePolish(button, ways.at(i));
        if (button->isHidden())
            button->show();
        ++shown;
    }
    emit SignalRefreshAllBtn(shown);
}

void LoginWayWidget::SwitchToPage(LoginPageBase* page)
{
    emit SignalBtnClick(page);
    page->OnPageActivated();
}
