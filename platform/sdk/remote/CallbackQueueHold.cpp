#include "CallbackQueueHold.h"

#include "account_service.grpc.pb.h"

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

#include <chrono>
#include <mutex>

namespace vorn {

namespace pb = corvane::account::v1;

void CallbackQueueHold::Ensure()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept until the process ends, on purpose: what is still reachable at exit is no leak, and letting it go
        // would release the queue this is here to hold. The call goes nowhere and ends at once; making it is what
        // ties the channel to the shared queue.
        struct Hold
        {
            std::shared_ptr<grpc::Channel> channel =
                grpc::CreateChannel("unix:/nonexistent/corvane-callback-queue-hold", grpc::InsecureChannelCredentials());
            std::unique_ptr<pb::AccountService::Stub> stub = pb::AccountService::NewStub(channel);
            grpc::ClientContext context;
            pb::OperationCall request;
            pb::OperationAnswer answer;
        };
        static Hold* hold = new Hold;
        hold->context.set_deadline(std::chrono::system_clock::now());
        hold->stub->async()->Call(&hold->context, &hold->request, &hold->answer, [](grpc::Status) {});
    });
}

} // namespace vorn
