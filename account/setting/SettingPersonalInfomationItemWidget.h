#pragma once

#include "host/SettingItemWidgetBase.h"

#include <QString>

#include <cstdint>

class AvatarView;
class ClipTextEdit;
class QFrame;
class QWidget;
class zvLabel;
class zvNumSeperateTextEdit;
class zvPushButton;
class zvVBoxLayout;

// The personal information page of the host's settings window. Everything it shows is read again from
// the account interface and the ability module on each refresh; the page keeps only its widgets and the
// department it jumps to. Rows that the account, the configuration or the region rule out are not built.
class SettingPersonalInfomationItemWidget : public SettingItemWidgetBase
{
    Q_OBJECT
public:
    explicit SettingPersonalInfomationItemWidget(QWidget* parent = nullptr);

    QString DepartmentId() const { return m_strDepartmentId; }

public slots:
    void GotoDepartment();
    void CreateEnterprise();
    void EditRoom();
    void AccountSetting();
    void ChangePassword();
    void Logout();
    void ResetAccountData();
    void ResetContactData();
    void ResetByUserData();
    void ResetPersonVmr();
    void ResetAvator();
    void ResetParentGroup();
    void SlotOnEditAvatar();

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildLayout();
    void ConnectRefreshes();
    // A row of the page: a left label with the key and the given field; the row's frame is returned.
    QWidget* AddRow(zvVBoxLayout* layout, const QString& key, QWidget* field, zvLabel** ppLeft = nullptr);
    bool ShowsRoomAndPlan() const;
    static bool IsChangePasswordEnabled();
    static QString PasswordButtonKey();

    AvatarView* m_pAvatar = nullptr;
    zvLabel* m_pNameLabel = nullptr;
    QWidget* m_pShortNumberRow = nullptr;
    ClipTextEdit* m_pShortNumber = nullptr;
    zvNumSeperateTextEdit* m_pCloudAccount = nullptr;
    ClipTextEdit* m_pMobile = nullptr;
    ClipTextEdit* m_pEmail = nullptr;
    zvPushButton* m_pDepartmentBtn = nullptr;
    zvLabel* m_pEnterpriseLabel = nullptr;
    zvPushButton* m_pSwitchEnterpriseBtn = nullptr;
    QWidget* m_pRoomInfoWidget = nullptr;
    zvLabel* m_pMeetingIdLabel = nullptr;
    zvLabel* m_pRoomNumberLabel = nullptr;
    zvPushButton* m_pEditRoomBtn = nullptr;
    zvLabel* m_pTypeLabel = nullptr;
    zvLabel* m_pTypeDetail = nullptr;
    QWidget* m_pPasswordRow = nullptr;
    zvPushButton* m_pChangePasswordBtn = nullptr;
    zvPushButton* m_pEditInfoBtn = nullptr;
    zvPushButton* m_pSignOutBtn = nullptr;
    QString m_strDepartmentId;
    int32_t m_nContactType = 0;
};
