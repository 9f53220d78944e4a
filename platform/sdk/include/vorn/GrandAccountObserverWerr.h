#pragma once

#include "vorn/VornSdkGlobal.h"
#include "vorn/grand_account.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vorn {
namespace grand_account {

// Notices of the account service as Qt signals. Backends emit them from any thread, so connect
// with the automatic type and a receiver (or functor context object) living on the GUI thread:
// the notices then arrive queued there. A functor connected without a context object runs on the
// emitting thread. The object itself always lives on the application's thread.
class VORNSDK_EXPORT GrandAccountObserverWerr : public QObject
{
    Q_OBJECT

public:
    static std::shared_ptr<GrandAccountObserverWerr> SingleInstance();
    // A bridge of its own, for a process that serves several clients (each client's notices on its own
    // bridge); the plugin only ever listens to SingleInstance().
    static std::shared_ptr<GrandAccountObserverWerr> Create();
    ~GrandAccountObserverWerr() override;

signals:
    void SignalOnLoggedIn();
    void SignalOnLoggedOut();
    void SignalOnKickedOffline(int32_t code, std::string description, std::string message);
    void SignalOnReLoginFailed(int32_t code, std::string message);
    void SignalOnLoginFailedByOperationFrequent(vorn::grand_account::OperationFrequentInfo info);
    void SignalOnSelectingEnterprise(vorn::grand_account::LoginUserInfos infos);
    void SignalOnNeedTwoFactorAuth(std::vector<vorn::grand_account::AuthFactor> factors);
    void SignalOnPasswordNeedSet();
    void SignalOnUserInfo();
    void SignalOnLoginUserInfoChange(int32_t code, std::string message);
    void SignalOnPrivacyPolicyChanged(vorn::grand_account::PrivacyPolicyText text);
    void SignalOnVmr();
    void SignalOnMeetingAccountKeepAliveStateChanged(bool state);
    void SignalOnAdditionalInfoChanged();

private:
    GrandAccountObserverWerr();
};

} // namespace grand_account
} // namespace vorn
