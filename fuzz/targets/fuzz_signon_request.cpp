// A request head sent to the loopback sign-on page by any program on the machine: where it ends as it
// arrives in pieces, and what is read from it.
#include "FuzzSupport.h"

#include "LocalSignOnRequest.h"

using vorn::local::LocalSignOnRequest;

namespace {

constexpr quint16 kPort = 54321;

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void CheckParsed(const LocalSignOnRequest& request)
{
    if (request.nStatus == 200) {
        Check(request.problem.isEmpty());
        Check(request.target.path() == QLatin1String("/sso") && request.target.host().isEmpty());
    } else {
        Check(!request.problem.isEmpty() && !request.reason.isEmpty());
        Check(request.target.isEmpty());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = InputBytes(data, size);
    int headLength = -1;
    const LocalSignOnRequest::Framing whole = LocalSignOnRequest::Frame(input, &headLength);
    if (whole == LocalSignOnRequest::Complete) {
        Check(headLength >= 0 && headLength <= LocalSignOnRequest::kMaxHeadBytes);
        Check(input.mid(headLength, 4) == "\r\n\r\n");
        CheckParsed(LocalSignOnRequest::Parse(input.left(headLength), kPort));
    }
    // Arriving in two pieces changes nothing: a head complete or too large early stays so.
    const int cut = size > 0 ? data[0] % (int(size) + 1) : 0;
    int earlyLength = -1;
    const LocalSignOnRequest::Framing early = LocalSignOnRequest::Frame(input.left(cut), &earlyLength);
    if (early == LocalSignOnRequest::Complete)
        Check(whole == LocalSignOnRequest::Complete && earlyLength == headLength);
    if (early == LocalSignOnRequest::TooLarge)
        Check(whole == LocalSignOnRequest::TooLarge);
    // The parser on its own, with whatever the input holds.
    CheckParsed(LocalSignOnRequest::Parse(input, kPort));
    return 0;
}
