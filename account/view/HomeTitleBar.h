#pragma once

#include "ui_base/menu/PopMenuData.h"
#include "ui_base/widget/BaseTitleBar.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <cstdint>

#include <QMenu>
class TopCircleIcon;
class zvPushButton;
class zvTimer;

// Title bar of the home window: drag area, minimise and close, and the more button with its menu (settings,
// language, the service environment in test builds, customer service, feedback, help, about, cloud
// acceleration). Carries the new-version dot and the hidden click counter: six clicks on the free part of
// the bar, each within 2 s of the one before, open the acceleration-address dialog.
class HomeTitleBar : public BaseTitleBar
{
    Q_OBJECT
public:
    explicit HomeTitleBar(QWidget* parent = nullptr);

    // The entries CreatMoreMenu shows, built afresh from the configuration, the region and the build.
    QList<POP_MENU_ITEM_DATA> BuildMoreMenuItems() const;

    zvPushButton* MoreButton() const { return m_pMoreBtn; }
    TopCircleIcon* NewVersionDot() const { return m_pNewVersionDot; }
    bool HasNewVersion() const { return m_bHasNewVersion; }
    int32_t ClickCount() const { return m_nClickCount; }
    zvTimer* ClickTimer() const { return m_pClickTimer; }
    // The last menu CreatMoreMenu opened, while it is open.
    QMenu* CurrentMenu() const { return m_pMenu; }
    // The acceleration-address dialog the hidden clicks opened, while it is open.
    QWidget* AddressDialog() const { return m_pAddressDialog; }

    static constexpr int kClickWindowMs = 2000;
    static constexpr int kClicksToOpen = 6;

public slots:
    void HelpItemClciked();
    void VideoCustomerServicItemClciked();
    void FeedBackItemClciked();
    void ShowAboutDialog();
    void CheckUpgradeStatus();
    void CreatMoreMenu(QString strText);
    void SwitchLanguage(QString str);
    void CloudAccelerationClicked();
    void OptionClicked();
    void ResetClickCount();
    void SwitchEnvironment(QString strKey);
    void ShowSettingDialog();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Privacy check of the guarded entries; false (and the log line) when refused.
    bool PassPrivacyGuard(const char* refusedLog) const;

    zvPushButton* m_pMoreBtn = nullptr;
    TopCircleIcon* m_pNewVersionDot = nullptr;
    bool m_bHasNewVersion = false;
    zvTimer* m_pClickTimer = nullptr;
    int32_t m_nClickCount = 0;
    QPointer<QMenu> m_pMenu;
    QPointer<QWidget> m_pAddressDialog;
    QPointer<QWidget> m_pCloudDialog;
    QPoint m_pressPos;
    bool m_bPressed = false;
};
