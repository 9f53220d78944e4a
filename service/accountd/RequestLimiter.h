#pragma once

#include "vorn/Backend.h"
#include "vorn/grand_account.h"

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace corvane::accountd {

// Counts the requests that send a code (SMS, second factor) and the attempts that try a secret (password,
// code, token, ticket, nonce) per account and per source address over a sliding window. Past the first
// threshold a code request must carry a fresh robot-check result; past the second the request is refused
// with the "too frequent" code. Lockouts after wrong passwords stay the service core's: this only bounds how
// fast anyone may ask. Thread-safe; memory is bounded by `trackedKeys` whatever the callers send.
class RequestLimiter
{
public:
    // A threshold of 0 turns that limit off.
    struct Limits
    {
        int windowSeconds = 600;
        int codesBeforeCheck = 3; // per account
        int codesBeforeRefusal = 10;
        int attemptsBeforeCheck = 10;
        int attemptsBeforeRefusal = 30;
        int addressCodesBeforeCheck = 10; // per source address
        int addressCodesBeforeRefusal = 40;
        int addressAttemptsBeforeCheck = 30;
        int addressAttemptsBeforeRefusal = 120;
        int trackedKeys = 100000; // counters and used robot-check results kept, at most
    };

    // The code the client's pages take for "too many attempts, try again in ...".
    static constexpr int32_t kCodeTooFrequent = 901025;
    // A code request that needs a (new) robot check; its payload 0 makes the check page ask again.
    static constexpr int32_t kCodeRobotCheckNeeded = 901026;

    struct Verdict
    {
        std::optional<vorn::SdkAnswer> refusal; // set: answer this instead of calling the service
        // set: raise the operation-frequent notice (before the answer), so the client can show the wait
        std::optional<vorn::grand_account::OperationFrequentInfo> notice;
    };

    explicit RequestLimiter(const Limits& limits);

    // Counts the call when the operation is limited and says whether it may go on. `peer` is the transport's
    // peer ("ipv4:10.0.0.1:5000", "ipv6:[::1]:5000"); `nowMs` any monotonic clock, the steady clock without it.
    Verdict Admit(const QString& op, const QVariantList& args, const std::string& peer, qint64 nowMs);
    Verdict Admit(const QString& op, const QVariantList& args, const std::string& peer);

    // What the limits are keyed by, exposed for the tests.
    static QString AddressOf(const std::string& peer);
    static QString AccountOf(const QString& op, const QVariantList& args);
    static QString Masked(const QString& account);
    // Accounts and addresses counted now.
    size_t TrackedKeys();
    // True for a well-formed robot-check result (the check page's token).
    static bool IsRobotCheckResult(const QString& machineData, QString* nonce);

private:
    enum class Kind
    {
        Code,
        Attempt
    };
    struct Counter
    {
        std::deque<qint64> times; // admitted requests within the window, at most the refusal threshold
        std::list<std::string>::iterator age;
    };
    struct Level
    {
        int count = 0;
        int check = 0;
        int refusal = 0;
        bool Refused() const { return refusal > 0 && count >= refusal; }
        bool NeedsCheck() const { return check > 0 && count >= check; }
    };

    static std::optional<Kind> KindOf(const QString& op);
    static int MachineDataIndex(const QString& op);
    Level LevelOf(const std::string& key, int check, int refusal, qint64 nowMs);
    void Count(const std::string& key, int cap, qint64 nowMs);
    void Touch(Counter& counter, const std::string& key);
    // Drops the counters that saw nothing within the window and the least recently touched beyond the bound.
    void Trim(qint64 nowMs);
    qint64 RetryAfterMs(const std::string& key, int refusal, qint64 nowMs) const;
    bool TakeNonce(const QString& nonce, qint64 nowMs);

    const Limits m_limits;
    const qint64 m_windowMs;
    std::mutex m_mutex;
    std::unordered_map<std::string, Counter> m_counters;
    std::list<std::string> m_byAge; // most recently touched first
    std::unordered_map<std::string, qint64> m_usedNonces;
    std::deque<std::pair<qint64, std::string>> m_nonceOrder;
};

} // namespace corvane::accountd
