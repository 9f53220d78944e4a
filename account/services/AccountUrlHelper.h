#pragma once

#include <QStringList>
#include <QUrl>

#include "host/CUILogicModuleBase.h"
#include "plugin/ModuleSingleton.h"

class AccountUrlHelper : public CUILogicModuleBase, public ModuleSingleton<AccountUrlHelper>
{
    Q_OBJECT
    friend class ModuleSingleton<AccountUrlHelper>;

public:
    void InitModule() override;
    void UninitModule() override;

    void HandleSchemeUrl(const QUrl& url, const QStringList& actions);
    void JoinPendingMeeting();
    void ClearPendingUrl();
    void HandleJoinMeetingUrl(const QUrl& url);
    void SsologinLogin(const QUrl& url);

private:
    AccountUrlHelper() = default;

    QUrl m_pendingJoinUrl;
};
