#include "CallbackQueueHold.h"

#include "account_service.grpc.pb.h"

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

#include <chrono>
#include <future>

namespace vorn {

namespace pb = corvane::account::v1;

namespace {

// A channel that has used the shared queue. Let go only as the process ends, on the thread that ends it, once no
// other channel is left: the queue's threads then stop and end like any others.
struct Hold
{
    Hold()
    {
        // The call goes nowhere and ends at once; making it is what ties the channel to the shared queue.
        context.set_deadline(std::chrono::system_clock::now());
        stub->async()->Call(&context, &request, &answer, [this](grpc::Status) { ended.set_value(); });
    }
    ~Hold() { ended.get_future().wait_for(std::chrono::seconds(5)); }

    std::shared_ptr<grpc::Channel> channel =
        grpc::CreateChannel("unix:/nonexistent/corvane-callback-queue-hold", grpc::InsecureChannelCredentials());
    std::unique_ptr<pb::AccountService::Stub> stub = pb::AccountService::NewStub(channel);
    grpc::ClientContext context;
    pb::OperationCall request;
    pb::OperationAnswer answer;
    std::promise<void> ended;
};

} // namespace

void CallbackQueueHold::Ensure()
{
    static Hold hold;
}

} // namespace vorn
