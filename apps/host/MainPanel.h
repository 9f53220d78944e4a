#pragma once

#include <QPointer>
#include <QWidget>

class AvatarView;
class zvLabel;
class zvPushButton;

// What the client shows to a signed-in user: the user's picture, name, enterprise and cloud account, an
// enterprise switcher for identities in several enterprises, and the Join Meeting, Settings and Sign Out
// buttons. Everything is read through the router's account interface.
class MainPanel : public QWidget
{
    Q_OBJECT
public:
    explicit MainPanel(QWidget* parent = nullptr);

    // Reads the signed-in identity again.
    void Refresh();
    // The open enterprise selection, null when none is open.
    QWidget* EnterprisePop() const { return m_pEnterprisePop.data(); }
    void OpenEnterprisePop();

protected:
    void changeEvent(QEvent* event) override;

private:
    AvatarView* m_pAvatar = nullptr;
    zvLabel* m_pName = nullptr;
    zvLabel* m_pEnterprise = nullptr;
    zvLabel* m_pAccount = nullptr;
    zvPushButton* m_pSwitchEnterprise = nullptr;
    zvPushButton* m_pJoin = nullptr;
    zvPushButton* m_pSettings = nullptr;
    zvPushButton* m_pSignOut = nullptr;
    QPointer<QWidget> m_pEnterprisePop;
};
