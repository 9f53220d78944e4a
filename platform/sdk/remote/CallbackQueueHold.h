#pragma once

namespace vorn {

// gRPC (1.51, without a background poller) runs the callbacks of every channel's calls through one shared
// completion queue and its threads, freed when the last channel that used it goes. When that last channel goes
// on one of those threads, or while another channel is being made, the queue is released under a thread that
// still uses it, and gRPC aborts ("prior > 0") or frees it twice. A channel of our own that has used the queue,
// kept until the process ends, keeps the count above zero so it is never released while the program runs.
class CallbackQueueHold
{
public:
    // Takes the hold once per process; any thread.
    static void Ensure();
};

} // namespace vorn
