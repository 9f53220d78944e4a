/*
 * Builds the personal information page of the settings window and keeps it current. The
 * constructor lays out all rows once, connects the account, contact and schedule notifications,
 * and then fills the fields. The meeting room, plan and password rows exist only when the account
 * qualifies at build time, so the refresh methods check their pointers before writing. Account
 * changes arrive through ResetAccountData, which also refreshes the plan and the room, and contact
 * changes redraw the avatar and the department. Buttons hand off to router services or dialogs;
 * sign-out and the department jump also close the settings window.
 */
#include "setting/SettingPersonalInfomationItemWidget.h"
#include "ui_base/style/ColorScheme.h"
#include "ui_base/translate/TrKey.h"

#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "windows/AccountWindowMgr.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/region/RegionConfig.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/AvatarView.h"
#include "ui_base/widget/ClipTextEdit.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvNumSeperateTextEdit.h"
#include "ui_base/widget/zvPushButton.h"
#include "zv_router/account.h"
#include "zv_router/avatar_helper.h"
#include "zv_router/configure_service.h"
#include "zv_router/contact.h"
#include "zv_router/schedule.h"
#include "zv_router/setting.h"

#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QScrollArea>
#include <QStyle>

namespace {

constexpr char kTag[] = "SettingPersonalInfomationItemWidget";
// The region view whose actions decide, per region, which rows and buttons are shown; RegionAllows
// checks one action name against it.
const QString kRegionView = QStringLiteral("setting.view.personal_page");
constexpr int kAvatarSizeValue = 33;
constexpr int kAvatarPixels = 64;
constexpr int kAvatarPressAction = 2;

// The account and contact records hold std::string, which fromStdString reads as UTF-8.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Translates a key given as a char literal at run time, for texts that are later composed with
// arg().
QString Tr(const char* key)
{
    return zvTranslateMgr::Tr(QString::fromLatin1(key));
}

bool RegionAllows(const char* action)
{
    return modRegionConfig::JudgeIfActionInRegion(kRegionView, QString::fromLatin1(action));
}

// The expiry arrives in milliseconds and is turned into whole seconds before conversion to local
// time, so 90061500 ms becomes 90061 s and the sub-second part is dropped.
QString ValidTo(int64_t expireMs)
{
    const QString date = GetLocateTimeDST(expireMs / 1000).toString(QStringLiteral("yyyy/MM/dd"));
    return Tr(ZV_TRKEY_LIT("common", "Valid to %1")).arg(date);
}

} // namespace

// The order matters: the reset calls write into widgets that BuildLayout creates. A missing style
// sheet is only logged, and the page is still built.
SettingPersonalInfomationItemWidget::SettingPersonalInfomationItemWidget(QWidget* parent)
    : SettingItemWidgetBase(parent, QStringLiteral("SettingMessageItemWidget"), 0, true)
{
    if (!ColorScheme::Instance()->ApplySheet(this, QStringLiteral(":/account/style/setting.qss")))
        ZV_LOG(4, kTag, "The page's style sheet is missing.");
    BuildLayout();
    ConnectRefreshes();
    ResetAccountData();
    ResetContactData();
}

// This is the same test BuildLayout uses for the room row, so the refreshes act exactly where that
// row was built. enterpriseType 2 with partyFlag 1 gives false; enterpriseType 2 with partyFlag 0
// gives true.
bool SettingPersonalInfomationItemWidget::ShowsRoomAndPlan() const
{
    const auto info = zv_router::account::CurrentAccount();
    return info.enterpriseType == 0 || info.partyFlag != 1;
}

// The password row needs a signed-in user who is not a third-party account where the enterprise
// enables third-party sign-in. The configuration flag counts as true when it is absent.
bool SettingPersonalInfomationItemWidget::IsChangePasswordEnabled()
{
    if (!zv_router::account::isLogged())
        return false;
    AccountAbilityHelper* ability = AccountAbilityHelper::GetInstance();
    if (ability->IsEnableEnterpriseThirdParty() && ability->GetCurLoginUserInfo().thirdPartyAccount == 1)
        return false;
    return PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_person_info_change_password"), true);
}

// "set password" is used when no password is set and passwordKind is not 0. ChangePassword applies
// the same test, so the label and the action always agree.
QString SettingPersonalInfomationItemWidget::PasswordButtonKey()
{
    const auto info = AccountAbilityHelper::GetInstance()->GetCurLoginUserInfo();
    return (!info.isPasswordSet && info.passwordKind != 0) ? ZV_TRKEY("account", "set password")
                                                           : ZV_TRKEY("common", "Change Password");
}

// Builds one label-plus-value row, reparents the value into it and puts a 12-unit gap above it.
// The row is returned so the caller can hide it as a whole, and the label is handed out through
// ppLeft when asked for.
QWidget* SettingPersonalInfomationItemWidget::AddRow(zvVBoxLayout* layout, const QString& key, QWidget* field,
                                                     zvLabel** ppLeft)
{
    auto* row = new QWidget(layout->parentWidget());
    row->setObjectName(QStringLiteral("PersonalRow"));
    auto* rowLayout = new zvHBoxLayout(row);
    auto* left = new zvLabel(row, QStringLiteral("LeftTextLabel"));
    left->setText(key);
    // Every label and the first line of every value are one line high and centred in it, so that a value
    // sits on its label's line whatever widget shows it, and a value of several lines grows downwards.
    rowLayout->addWidget(left, 0, Qt::AlignTop);
    // A null field gives a row that holds only the label.
    if (field) {
        field->setParent(row);
        rowLayout->addWidget(field, 1, Qt::AlignTop);
    }
    layout->AddVSpecing(QStringLiteral("pV12Space"));
    layout->addWidget(row);
    if (ppLeft)
        *ppLeft = left;
    return row;
}

// The account is read once here. Which optional rows exist is fixed at this point, and later
// account changes only update or hide them, never add or remove them.
void SettingPersonalInfomationItemWidget::BuildLayout()
{
    const auto info = zv_router::account::CurrentAccount();
    const bool logged = zv_router::account::isLogged();
    auto* outer = new zvVBoxLayout(this);
    // The rows sit in a frame inside a scroll area. widgetResizable lets the frame follow the
    // area's width while a long page scrolls vertically.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("PersonalScrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* frame = new QFrame(scroll);
    frame->setObjectName(QStringLiteral("ScrollFrame"));
    scroll->setWidget(frame);
    auto* layout = new zvVBoxLayout(frame);

    // 1. Avatar and name.
    auto* head = new QWidget(frame);
    head->setObjectName(QStringLiteral("PersonalHead"));
    auto* headLayout = new zvHBoxLayout(head);
    m_pAvatar = new AvatarView(head, QStringLiteral("PersonalAvatar"));
    // The avatar first shows the name alone, with no image path; ResetAvator sets the configured
    // image once contact data is read.
    m_pAvatar->SetAvatar(QString(), Q(info.displayName), kAvatarPixels);
    m_pNameLabel = new zvLabel(head, QStringLiteral("PersonalPageName"));
    headLayout->addWidget(m_pAvatar);
    headLayout->AddHSpecing(QStringLiteral("pH16Space"));
    headLayout->addWidget(m_pNameLabel, 1);
    layout->addWidget(head);

    // 2.-6. Identity rows.
    m_pShortNumber = new ClipTextEdit(frame, QStringLiteral("RightTextLabel"));
    m_pShortNumberRow = AddRow(layout, ZV_TRKEY("common", "Short number"), m_pShortNumber);
    m_pCloudAccount = new zvNumSeperateTextEdit(frame, QStringLiteral("RightTextLabel"));
    AddRow(layout, ZV_TRKEY("common", "Cloud Account"), m_pCloudAccount);
    m_pMobile = new ClipTextEdit(frame, QStringLiteral("RightTextLabel"));
    AddRow(layout, ZV_TRKEY("common", "Mobile"), m_pMobile);
    m_pEmail = new ClipTextEdit(frame, QStringLiteral("RightTextLabel"));
    AddRow(layout, ZV_TRKEY("common", "Email"), m_pEmail);
    m_pDepartmentBtn = new zvPushButton(frame, QStringLiteral("Text"));
    m_pDepartmentBtn->setCursor(Qt::PointingHandCursor);
    m_pDepartmentBtn->setText(DecorateIfEmpty(QString()));
    // Until a department is known there is nowhere to jump to.
    m_pDepartmentBtn->setProperty("Status", QStringLiteral("disable"));
    m_pDepartmentBtn->setEnabled(false);
    auto* departmentBox = new QWidget(frame);
    auto* departmentLayout = new zvHBoxLayout(departmentBox);
    departmentLayout->addWidget(m_pDepartmentBtn);
    departmentLayout->addStretch(1);
    AddRow(layout, ZV_TRKEY("common", "Department"), departmentBox);
    connect(m_pDepartmentBtn, &QPushButton::clicked, this, &SettingPersonalInfomationItemWidget::GotoDepartment);

    // 7. Enterprise with the create-enterprise button.
    auto* contactFrame = new QFrame(frame);
    contactFrame->setObjectName(QStringLiteral("ContactNameFrame"));
    auto* contactLayout = new zvHBoxLayout(contactFrame);
    m_pEnterpriseLabel = new zvLabel(contactFrame, QStringLiteral("RightTextLabel"));
    m_pSwitchEnterpriseBtn = new zvPushButton(ZV_TRKEY("common", "Create Enterprise"), contactFrame,
                                              QStringLiteral("SwitchEnterpriseBtn"));
    m_pSwitchEnterpriseBtn->setCursor(Qt::PointingHandCursor);
    // The action follows its value, as "Edit" follows the meeting ID.
    contactLayout->addWidget(m_pEnterpriseLabel);
    contactLayout->AddHSpecing(QStringLiteral("pH12Space"));
    contactLayout->addWidget(m_pSwitchEnterpriseBtn);
    contactLayout->addStretch(1);
    AddRow(layout, ZV_TRKEY("common", "Enterprise"), contactFrame);
    connect(m_pSwitchEnterpriseBtn, &QPushButton::clicked, this, &SettingPersonalInfomationItemWidget::CreateEnterprise);

    // 8. Personal meeting room.
    if (info.enterpriseType == 0 || info.partyFlag != 1) {
        m_pRoomInfoWidget = new QWidget(frame);
        m_pRoomInfoWidget->setObjectName(QStringLiteral("RoomInfoWidget"));
        auto* roomLayout = new zvHBoxLayout(m_pRoomInfoWidget);
        m_pMeetingIdLabel = new zvLabel(m_pRoomInfoWidget, QStringLiteral("RightTextLabel"));
        m_pMeetingIdLabel->setText(DecorateIfEmpty(QString()));
        // Selectable so the meeting ID can be copied.
        m_pMeetingIdLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_pRoomNumberLabel = new zvLabel(m_pRoomInfoWidget, QStringLiteral("RightNumTextLabel"));
        m_pEditRoomBtn = new zvPushButton(ZV_TRKEY("common", "Edit"), m_pRoomInfoWidget,
                                          QStringLiteral("EditRoomBtn"));
        m_pEditRoomBtn->setCursor(Qt::PointingHandCursor);
        roomLayout->addWidget(m_pMeetingIdLabel);
        roomLayout->AddHSpecing(QStringLiteral("pH4Space"));
        roomLayout->addWidget(m_pRoomNumberLabel);
        roomLayout->AddHSpecing(QStringLiteral("pH12Space"));
        roomLayout->addWidget(m_pEditRoomBtn);
        roomLayout->addStretch(1);
        AddRow(layout, ZV_TRKEY("ui_base", "Meeting ID"), m_pRoomInfoWidget);
        connect(m_pEditRoomBtn, &QPushButton::clicked, this, &SettingPersonalInfomationItemWidget::EditRoom);
    }

    // 9. Plan of a personal account.
    if (info.enterpriseType == 0) {
        auto* planBox = new QWidget(frame);
        planBox->setObjectName(QStringLiteral("PlanBox"));
        auto* planLayout = new zvVBoxLayout(planBox);
        m_pTypeLabel = new zvLabel(planBox, QStringLiteral("RightTextLabel"));
        m_pTypeDetail = new zvLabel(planBox, QStringLiteral("TypeDetail"));
        m_pTypeDetail->setWordWrap(true);
        planLayout->addWidget(m_pTypeLabel);
        planLayout->AddVSpecing(QStringLiteral("pV4Space"));
        planLayout->addWidget(m_pTypeDetail);
        AddRow(layout, ZV_TRKEY("common", "Type"), planBox);
    }

    // 10. Password.
    if (IsChangePasswordEnabled()) {
        // The text is set again on every account refresh, because whether a password is set can
        // change while the page is open.
        m_pChangePasswordBtn = new zvPushButton(PasswordButtonKey(), frame, QStringLiteral("ChangePassWordBtn"));
        m_pChangePasswordBtn->setCursor(Qt::PointingHandCursor);
        auto* passwordBox = new QWidget(frame);
        auto* passwordLayout = new zvHBoxLayout(passwordBox);
        passwordLayout->addWidget(m_pChangePasswordBtn);
        passwordLayout->addStretch(1);
        m_pPasswordRow = AddRow(layout, ZV_TRKEY("common", "Password"), passwordBox);
        // The row is built whenever the feature is enabled, but the region can still hide it.
        m_pPasswordRow->setVisible(RegionAllows("personal_page_change_password"));
        connect(m_pChangePasswordBtn, &QPushButton::clicked, this, &SettingPersonalInfomationItemWidget::ChangePassword);
    }

    // 11. Edit information and sign out.
    layout->AddVSpecing(QStringLiteral("pV24Space"));
    auto* bottom = new QWidget(frame);
    bottom->setObjectName(QStringLiteral("PersonalBottomRow"));
    auto* bottomLayout = new zvHBoxLayout(bottom);
    // Editing information needs a signed-in user and the configuration flag; sign-out below
    // depends only on its own flag.
    if (logged && PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_person_info_modify_info"), true)) {
        m_pEditInfoBtn = new zvPushButton(ZV_TRKEY("common", "Edit Infomation"), bottom, QStringLiteral("Light"));
        m_pEditInfoBtn->setVisible(RegionAllows("personal_page_edit_infomation"));
        bottomLayout->addWidget(m_pEditInfoBtn);
        connect(m_pEditInfoBtn, &QPushButton::clicked, this, &SettingPersonalInfomationItemWidget::AccountSetting);
    }
    bottomLayout->AddHSpecing(QStringLiteral("pH12Space"));
    if (PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_person_info_logout"), true)) {
        m_pSignOutBtn = new zvPushButton(ZV_TRKEY("common", "Sign Out"), bottom, QStringLiteral("Light"));
        // The role property lets the style sheet single out this button among the ones named
        // "Light".
        m_pSignOutBtn->setProperty("role", QVariant(QStringLiteral("SignOut")));
        bottomLayout->addWidget(m_pSignOutBtn);
        connect(m_pSignOutBtn, &QPushButton::clicked, this, &SettingPersonalInfomationItemWidget::Logout);
    }
    bottomLayout->addStretch(1);
    layout->addWidget(bottom);
    // The trailing stretch keeps the rows at the top when the frame is taller than its content.
    layout->addStretch(1);
}

// Ticket, account-info, free-ability and additional-info changes all lead to a full account
// refresh. Contact cache changes redraw the avatar and department, and personal room updates touch
// only the room row.
void SettingPersonalInfomationItemWidget::ConnectRefreshes()
{
    AccountAbilityHelper* ability = AccountAbilityHelper::GetInstance();
    connect(ability, &AccountAbilityHelper::signalServiceTicketChanged, this,
            &SettingPersonalInfomationItemWidget::ResetAccountData);
    connect(ability, &AccountAbilityHelper::signalAccountInfoChanged, this,
            &SettingPersonalInfomationItemWidget::ResetAccountData);
    connect(ability, &AccountAbilityHelper::signalFreeConferenceAbilityChanged, this,
            &SettingPersonalInfomationItemWidget::ResetAccountData);
    connect(Account::GetInstance(), &Account::signalAccountAdditionalInfoChanged, this,
            &SettingPersonalInfomationItemWidget::ResetAccountData);
    connect(zv_router::contact::getNotifier(), &zv_router::contact::ContactNotifier::signalContactCacheNodeChange, this,
            &SettingPersonalInfomationItemWidget::ResetContactData);
    connect(zv_router::schedule::getNotifier(), &zv_router::schedule::ScheduleNotifier::signalOnUpdatePersonVmr, this,
            &SettingPersonalInfomationItemWidget::ResetPersonVmr);
}

// Uses the id and contact type stored by the last ResetParentGroup; the button is enabled only
// after a department is known.
void SettingPersonalInfomationItemWidget::GotoDepartment()
{
    zv_router::contact::JumpContactNodeById(m_strDepartmentId, m_nContactType);
    zv_router::setting::closeSettingWindow();
}

void SettingPersonalInfomationItemWidget::CreateEnterprise()
{
    zv_router::configure_service::JoinEnterprise();
}

// Opens the room editor only when a personal room exists; otherwise it logs and does nothing.
void SettingPersonalInfomationItemWidget::EditRoom()
{
    const auto room = zv_router::schedule::GetPersonalVmr();
    if (room.isEmpty) {
        ZV_LOG(4, kTag, "EditRoom: no personal meeting room.");
        return;
    }
    zv_router::configure_service::EditVmr();
}

void SettingPersonalInfomationItemWidget::AccountSetting()
{
    zv_router::configure_service::ModifyPassword();
}

// Accounts without a password whose passwordKind is not 0 get the set-password dialog; all others
// go to the modify flow.
void SettingPersonalInfomationItemWidget::ChangePassword()
{
    const auto info = AccountAbilityHelper::GetInstance()->GetCurLoginUserInfo();
    if (!info.isPasswordSet && info.passwordKind != 0)
        AccountWindowMgr::GetInstance()->ShowSetPasswordDialog();
    else
        zv_router::configure_service::ModifyPassword();
}

// The settings window is closed after sign-out is requested.
void SettingPersonalInfomationItemWidget::Logout()
{
    zv_router::account::Logout();
    zv_router::setting::closeSettingWindow();
}

// The create-enterprise button needs the region action, an account interface and the resource
// menu; a null interface hides it. The enterprise name shows only for partyFlag 1, and the email
// only once it is verified. The short number row hides when the number is empty or the region
// forbids it. The plan and room are refreshed last because they depend on the same account.
void SettingPersonalInfomationItemWidget::ResetAccountData()
{
    const auto info = zv_router::account::CurrentAccount();
    auto* account = zv_router::account::getInterface();
    m_pSwitchEnterpriseBtn->setVisible(RegionAllows("shared_create_enterprise") && account
                                       && account->IsEnterpriseResourceMenuEnabled());
    m_pEnterpriseLabel->setText(info.partyFlag == 1 ? DecorateIfEmpty(Q(info.partyName))
                                                    : ZV_TRKEY("common", "No Enterprise"));

    m_pNameLabel->setText(DecorateIfEmpty(Q(info.displayName)));
    m_pShortNumber->SetText(DecorateIfEmpty(Q(info.shortNumber)));
    m_pShortNumberRow->setVisible(RegionAllows("shared_short_number") && !info.shortNumber.empty());
    m_pCloudAccount->SetText(DecorateIfEmpty(Q(info.account)));
    m_pMobile->SetText(DecorateIfEmpty(Q(info.mobile)));
    m_pEmail->SetText(DecorateIfEmpty(info.isEmailVerified ? Q(info.email) : QString()));
    // The button exists only when the password row was built.
    if (m_pChangePasswordBtn)
        m_pChangePasswordBtn->setText(PasswordButtonKey());

    ResetByUserData();
    ResetPersonVmr();
}

// For a licensed account, each large-meeting or webinar ticket adds one line, tickets of other
// kinds add nothing, and "Unlimited minutes" ends the text. A webinar ticket with capacities 500
// and 100 reads "Webinar 600" plus its validity date. For a free account, maxMinutes -1 means
// unlimited; otherwise, for example, 100 participants and 40 minutes fill %1 and %2.
void SettingPersonalInfomationItemWidget::ResetByUserData()
{
    if (!ShowsRoomAndPlan() || !m_pTypeLabel || !m_pTypeDetail)
        return;
    const auto info = zv_router::account::CurrentAccount();
    AccountAbilityHelper* ability = AccountAbilityHelper::GetInstance();
    m_pTypeLabel->setText(info.serviceKind == 1 ? ZV_TRKEY("common", "Licensed") : ZV_TRKEY("common", "Free"));

    QString detail;
    if (info.serviceKind == 1) {
        for (const auto& ticket : ability->GetServiceTickets()) {
            if (ticket.isLargeMeeting) {
                // The capacity is stored as text; toInt gives 0 for text that is not a number.
                const int capacity = QString::fromStdString(ticket.largeMeetingCapacity).toInt();
                detail += Tr(ZV_TRKEY_LIT("common", "Large %1")).arg(capacity) + QLatin1Char(' ') + ValidTo(ticket.expireTime)
                    + QLatin1Char('\n');
            } else if (ticket.isWebinar) {
                const int capacity = ticket.webinarCapacity + ticket.webinarInteractiveCapacity;
                detail += Tr(ZV_TRKEY_LIT("common", "Webinar %1")).arg(capacity) + QLatin1Char(' ') + ValidTo(ticket.expireTime)
                    + QLatin1Char('\n');
            }
        }
        detail += Tr(ZV_TRKEY_LIT("common", "Unlimited minutes"));
    } else {
        const auto ability2 = ability->GetFreeConferenceAbility();
        if (ability2.maxMinutes == -1)
            detail = Tr(ZV_TRKEY_LIT("common", "Up to %1 participants,")).arg(ability2.maxParticipants)
                + Tr(ZV_TRKEY_LIT("common", "Unlimited minutes"));
        else
            detail = Tr(ZV_TRKEY_LIT("common", "Up to %1 participants,User can host meetings with %2 minutes"))
                         .arg(ability2.maxParticipants)
                         .arg(ability2.maxMinutes);
    }
    m_pTypeDetail->setText(DecorateIfEmpty(detail));
}

// When no room exists, the earlier texts stay. The number is grouped by DynamicSeparateNumAs3_4_N
// unless general.zms_version_app is non-zero, in which case it is shown as stored.
void SettingPersonalInfomationItemWidget::ResetPersonVmr()
{
    if (!ShowsRoomAndPlan() || !m_pMeetingIdLabel || !m_pRoomNumberLabel)
        return;
    const auto room = zv_router::schedule::GetPersonalVmr();
    if (room.isEmpty) {
        ZV_LOG(4, kTag, "ResetPersonVmr: no personal meeting room, keeping the fields.");
        return;
    }
    const bool plain = PublicEnv::Instance()->GetInt(QStringLiteral("general.zms_version_app"), 0) != 0;
    const QString number = plain ? room.number : DynamicSeparateNumAs3_4_N(room.number);
    // The room's number is mostly its meeting ID again: then the ID shows once, grouped for reading.
    QString digits = room.number;
    digits.remove(QLatin1Char(' '));
    // Spaces are stripped from the stored number before the comparison. "123 4567" against meeting
    // ID "1234567" matches, so the ID label shows the number and the room label is hidden; any
    // other pair shows the ID followed by the number in parentheses.
    if (!number.isEmpty() && digits == room.meetingId) {
        m_pMeetingIdLabel->setText(number);
        m_pRoomNumberLabel->clear();
        m_pRoomNumberLabel->hide();
        return;
    }
    m_pMeetingIdLabel->setText(DecorateIfEmpty(room.meetingId));
    m_pRoomNumberLabel->setText(number.isEmpty() ? QString() : QStringLiteral("(") + number + QStringLiteral(")"));
    m_pRoomNumberLabel->setVisible(!number.isEmpty());
}

// Falls back to the account's display name when the avatar configuration gives none.
// UniqueConnection matters because this runs on every contact change, and repeated connections
// would open the replace window several times per click.
void SettingPersonalInfomationItemWidget::ResetAvator()
{
    const auto config = zv_router::avatar_helper::GetUserAvatarConfig(kAvatarSizeValue);
    const QString name = config.displayName.isEmpty() ? Q(zv_router::account::CurrentAccount().displayName)
                                                      : config.displayName;
    m_pAvatar->SetPressAction(kAvatarPressAction);
    m_pAvatar->setToolTip(ZV_TRKEY("ui_base", "Edit avatar"));
    m_pAvatar->SetAvatar(config.imagePath, name, kAvatarPixels);
    connect(m_pAvatar, &AvatarView::SignalClicked, this, &SettingPersonalInfomationItemWidget::SlotOnEditAvatar,
            Qt::UniqueConnection);
}

// The first group is taken as the department. With no groups, the button keeps its previous state.
void SettingPersonalInfomationItemWidget::ResetParentGroup()
{
    const auto info = zv_router::account::CurrentAccount();
    if (info.groupInfos.empty()) {
        ZV_LOG(4, kTag, "GroupInfos is null!");
        return;
    }
    m_strDepartmentId = Q(info.groupInfos.front().id);
    // With partyFlag 0 the id is still stored, but the button stays disabled and shows the empty
    // placeholder.
    if (info.partyFlag == 0) {
        m_pDepartmentBtn->setText(DecorateIfEmpty(QString()));
        m_pDepartmentBtn->setProperty("Status", QStringLiteral("disable"));
        m_pDepartmentBtn->setEnabled(false);
    } else {
        m_pDepartmentBtn->setText(DecorateIfEmpty(Q(info.groupInfos.front().name)));
        m_pDepartmentBtn->setProperty("Status", QString());
        m_pDepartmentBtn->setEnabled(true);
    }
    // The style sheet matches on the Status property, and a changed dynamic property takes effect
    // only after the widget is unpolished and polished again.
    m_pDepartmentBtn->style()->unpolish(m_pDepartmentBtn);
    m_pDepartmentBtn->style()->polish(m_pDepartmentBtn);
    zv_router::contact::ContactNodeInfo node;
    // When the lookup fails, m_nContactType keeps its earlier value.
    const bool found = zv_router::contact::QueryNodeInfoById(m_strDepartmentId, node);
    if (found)
        m_nContactType = node.contactType;
    ZV_LOG(8, kTag, "ResetParentGroup, m_strDepartmentId: {}, isSuccess: {}", m_strDepartmentId, found);
}

void SettingPersonalInfomationItemWidget::ResetContactData()
{
    ResetAvator();
    ResetParentGroup();
}

void SettingPersonalInfomationItemWidget::SlotOnEditAvatar()
{
    zv_router::avatar_helper::ModShowUserReplaceAvatarMngWindow();
}

// Only the plan detail is recomposed, and only when the plan row exists. The event is still passed
// to the base class in every case.
void SettingPersonalInfomationItemWidget::changeEvent(QEvent* event)
{
    // Composed texts (plan, placeholders) are built from several translations.
    if (event->type() == QEvent::LanguageChange && m_pTypeDetail)
        ResetByUserData();
    SettingItemWidgetBase::changeEvent(event);
}
