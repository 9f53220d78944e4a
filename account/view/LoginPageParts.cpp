/*
 * Shared builders and helpers for the login pages. OfferedLink creates a link button only when a
 * configuration switch and the region's action for this view both allow it, and the
 * forget-password and register links go through it. EnterKeyFilter lets OnEnterKey turn Enter in a
 * field into a callback. FocusFirstField orders a page's focusable widgets by screen position
 * before it picks one. DeleteSavedAccounts clears the visible credentials before it hands
 * deletions to the login helper.
 */
#include "view/LoginPageParts.h"

#include "host/PublicEnv.h"
#include "host/UITaskAction.h"
#include "login/AccountLoginHelper.h"

#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/region/RegionConfig.h"
#include "ui_base/translate/TrKey.h"
#include "ui_base/widget/DropDownEditBase.h"
#include "ui_base/widget/SafePasswordEdit.h"
#include "ui_base/widget/zvPushButton.h"
#include "zv_router/configure_service.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

const char kRegion[] = "account.view.cloud_login_view";
// Longest text a password field made here accepts.
const int kMaxInput = 128;
// A mobile number's length: a shorter text in the box may be part of several saved names.
const int kWholeNameLength = 11;

// Event filter that swallows Return and Enter key presses after running its action. Every other
// event goes on to the watched object as usual.
class EnterKeyFilter : public QObject
{
public:
    EnterKeyFilter(std::function<void()> action, QObject* parent) : QObject(parent), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_action();
                // Returning true stops the key from reaching the field, so its own Enter handling
                // never runs.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

// A link-like button, offered only when the configuration switch and the region's action both allow it.
zvPushButton* OfferedLink(const char* envKey, const char* regionAction, const QString& textKey, QWidget* parent,
                          const char* objectName)
{
    // Either check failing returns null before any widget exists, so callers must test the result.
    if (!PublicEnv::Instance()->GetBool(QLatin1String(envKey), true)
        || !RegionConfig::Instance().JudgeIfActionInRegion(QLatin1String(kRegion), QLatin1String(regionAction)))
        return nullptr;
    auto* button = new zvPushButton(textKey, parent, QLatin1String(objectName));
    // No focus keeps the link out of the Tab chain. It also keeps FocusFirstField from choosing
    // it, because that function only counts widgets that take Tab focus.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

zvPushButton* LoginPageParts::AddBackButtonRow(QWidget* parent, zvVBoxLayout* layout)
{
    auto* backRow = new zvHBoxLayout();
    auto* backBtn = new zvPushButton(parent, QStringLiteral("LeftArrowBtn"));
    backBtn->setFocusPolicy(Qt::NoFocus);
    backBtn->setToolTip(ZV_TRKEY("common", "Back"));
    backRow->addWidget(backBtn);
    // The stretch after the button keeps it on the row's left edge.
    backRow->addStretch();
    layout->addLayout(backRow);
    // The gap under the row is a named spacing from the style, not a pixel count.
    layout->AddVSpecing(QStringLiteral("pV20Space"));
    return backBtn;
}

SafePasswordEdit* LoginPageParts::MakePasswordField(const QString& editorName, QWidget* parent,
                                                   const QString& objectName)
{
    auto* field = new SafePasswordEdit(editorName, parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(ZV_TRKEY("common", "Password"));
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(kMaxInput);
    return field;
}

// The link lives inside the password field. It is parented to the field and added with AddWidget,
// so the link goes away with the field.
zvPushButton* LoginPageParts::AddForgetPasswordButton(PasswordEdit* field)
{
    //: Link inside the password field.
    zvPushButton* button = OfferedLink("general.enable_login_forget_password", "cloud_login_forgot_password",
                                       ZV_TRKEY("account", "Forgot Password?"), field, "ForgetPasswordBtn");
    if (button)
        field->AddWidget(button);
    return button;
}

zvPushButton* LoginPageParts::MakeRegisterButton(QWidget* parent)
{
    //: Link to the registration page.
    zvPushButton* button = OfferedLink("general.enable_login_register", "cloud_login_signup_forfree",
                                       ZV_TRKEY("account", "new user register"), parent, "RegisterBtn");
    if (!button)
        return nullptr;
    // The button is the connection's context, so the connection ends when the button is destroyed.
    QObject::connect(button, &QPushButton::clicked, button, []() {
        UITaskAction_Common_OpenUrl(QStringLiteral("CloudLoginWidget::Register"),
                                    zv_router::configure_service::Register(), false, true);
    });
    return button;
}

void LoginPageParts::OnEnterKey(QWidget* field, std::function<void()> action)
{
    // The filter is parented to the field and dies with it. Each call adds another filter, and a
    // null field is ignored.
    if (field)
        field->installEventFilter(new EnterKeyFilter(std::move(action), field));
}

void LoginPageParts::DeleteSavedAccounts(DropDownEditBase* accountBox, PasswordEdit* password,
                                         const QList<vorn::grand_account::AccountHistoryParam>& records)
{
    if (records.isEmpty())
        return;
    const QString current = accountBox->text();
    // A shorter text is never treated as a match. For example, "135" is contained in many saved
    // names, so it leaves the box alone, while an 11-character number contained in a deleted
    // username clears the box and the password.
    if (current.size() >= kWholeNameLength) {
        for (const auto& record : records) {
            if (FromUtf8(record.username).contains(current)) {
                accountBox->clear();
                password->ClearPassword();
                break;
            }
        }
    }
    // The deletion is requested even when nothing was cleared.
    AccountLoginHelper::GetInstance()->DelAccountHistory(records);
}

void LoginPageParts::FocusFirstField(QWidget* page)
{
    QList<QWidget*> stops;
    // findChildren searches the whole widget tree under the page. A widget with a focus proxy is
    // skipped because its focus would go to the proxy.
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            stops << w;
    }
    if (stops.isEmpty())
        return;
    const auto at = [page](const QWidget* w) { return w->mapTo(page, QPoint(0, 0)); };
    // The sort puts widgets top to bottom, then left to right, in page coordinates. stable_sort
    // keeps findChildren order for widgets at the same point.
    std::stable_sort(stops.begin(), stops.end(), [&at](const QWidget* a, const QWidget* b) {
        const QPoint pa = at(a);
        const QPoint pb = at(b);
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    // The first empty field, else the first field, else the first control.
    QWidget* target = nullptr;
    // Example: a filled edit at y 40 and an empty edit at y 100 yield the one at y 100. If both
    // are filled, the one at y 40 wins. With no line edits at all, the first sorted control gets
    // the focus.
    for (QWidget* w : qAsConst(stops)) {
        auto* edit = qobject_cast<QLineEdit*>(w);
        if (edit && edit->text().isEmpty()) {
            target = edit;
            break;
        }
        if (!target && edit)
            target = edit;
    }
    (target ? target : stops.first())->setFocus(Qt::OtherFocusReason);
}
