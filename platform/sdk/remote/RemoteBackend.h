#pragma once

#include "account_service.grpc.pb.h"

#include "vorn/Backend.h"
#include "vorn/RemoteService.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace vorn {

// The SDK's backend seam over the network (see vorn/RemoteService.h). Thread-safe; the notice stream runs
// on a thread of its own and raises the observer bridges' signals from there, as the other backends do
// from theirs.
class RemoteBackend final : public Backend
{
public:
    // Null, with the reason in `error`, for settings that can not work.
    static std::unique_ptr<RemoteBackend> Create(const RemoteServiceSettings& settings, QString* error);
    ~RemoteBackend() override;

    void Invoke(const QString& op, const QVariantList& args, Completion done) override;
    SdkAnswer InvokeNow(const QString& op, const QVariantList& args) override;

private:
    // What a call's completion may still need once the backend is gone.
    struct Shared
    {
        QString address;
        std::mutex mutex;
        std::condition_variable wake;
        bool bStopping = false;
        bool bCallGotThrough = false;   // the stream may try again at once
    };

    RemoteBackend(const RemoteServiceSettings& settings, std::shared_ptr<grpc::Channel> channel);
    void RunNotices();
    static void RaiseNotice(const corvane::account::v1::Notice& notice);
    // The SDK's answer for a call the transport failed.
    static SdkAnswer Unreachable(const Shared& shared, const QString& op, const grpc::Status& status);

    const int m_nCallTimeoutMs;
    std::shared_ptr<Shared> m_pShared;
    std::shared_ptr<grpc::Channel> m_pChannel;
    std::unique_ptr<corvane::account::v1::AccountService::Stub> m_pStub;
    std::shared_ptr<grpc::ClientContext> m_pStreamContext;     // under m_pShared->mutex
    std::thread m_noticeThread;
};

} // namespace vorn
