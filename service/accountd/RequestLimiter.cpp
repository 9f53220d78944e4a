/*
 * Decides for each incoming operation whether it passes, must first pass a robot check, or is
 * refused as too frequent. KindOf sorts calls into code requests and secret-trying attempts; all
 * other calls pass uncounted. For the rest, AccountOf and AddressOf derive an account key and a
 * source key, and Admit compares their recent counts with the configured thresholds; the counts
 * are held as timestamps per key in m_counters, and only admitted requests are counted. m_byAge
 * orders keys by last use so that Trim can drop stale or excess ones, and m_usedNonces remembers
 * each accepted robot-check nonce for one window.
 */
#include "RequestLimiter.h"

#include "vorn/Operations.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <arpa/inet.h>

#include <algorithm>
#include <chrono>

namespace corvane::accountd {

namespace ga = vorn::grand_account;
namespace op = vorn::op::grand_account;
namespace scanop = vorn::op::login_scan_controller;

namespace {

constexpr char kTag[] = "RequestLimiter";
// Longest robot-check result read: the page's token is about 120 characters.
constexpr int kMaxMachineData = 1024;
// The check page refuses faster drags itself; a result that claims one was not made by it.
constexpr int kMinDragMs = 200;
// A check result must report at least this many pointer moves in its "m" field.
constexpr int kMinMoves = 5;

// "+<calling code> <number>": the same key whichever way the number was written ("138 0000 0000", "+86 ...").
QString PhoneAccount(const QString& callingCode, const QString& phone)
{
    static const QRegularExpression notDigit(QStringLiteral("[^0-9]"));
    QString code = callingCode;
    code.remove(notDigit);
    QString number = phone;
    number.remove(notDigit);
    if (number.isEmpty())
        return QString();
    return QStringLiteral("+%1 %2").arg(code.isEmpty() ? QStringLiteral("86") : code, number);
}

// A user name as typed: an e-mail address, "<calling code> <number>", a bare number or an enterprise name.
QString NormalisedName(const std::string& typed)
{
    const QString name = QString::fromStdString(typed).trimmed();
    if (name.isEmpty() || name.contains(QLatin1Char('@')))
        return name.toLower();
    static const QRegularExpression phone(QStringLiteral("^\\+?([0-9]{1,4})?\\s*([0-9][0-9 -]{4,})$"));
    const QRegularExpressionMatch match = phone.match(name);
    if (match.hasMatch() && (name.contains(QLatin1Char(' ')) || name.startsWith(QLatin1Char('+'))))
        return PhoneAccount(match.captured(1), match.captured(2));
    if (match.hasMatch())
        return PhoneAccount(QString(), name);
    return name.toLower();
}

// An index past the end yields a default-constructed value, so a short argument list gives an
// empty name or number.
template <class T> T ArgOf(const QVariantList& args, int index)
{
    return index < args.size() ? args.at(index).value<T>() : T{};
}

} // namespace

// The window is at least one second: a windowSeconds of 0 or below gives 1000 ms, and 60 gives
// 60000.
RequestLimiter::RequestLimiter(const Limits& limits)
    : m_limits(limits),
      m_windowMs(qint64(std::max(1, limits.windowSeconds)) * 1000)
{ }

// Operations in neither list get no kind, and Admit lets them through without counting.
std::optional<RequestLimiter::Kind> RequestLimiter::KindOf(const QString& name)
{
    static const QStringList codes{QLatin1String(op::SendMobileVerifyCode),
                                   QLatin1String(op::SendTwoFactorVerifyCodeByHumanMachineVerify)};
    // Every call that tries a secret: a password, a code, a saved token, a scan or sign-on ticket, a nonce.
    static const QStringList attempts{QLatin1String(op::Login),
                                      QLatin1String(op::LoginThirdParty),
                                      QLatin1String(op::LoginByHistory),
                                      QLatin1String(op::LoginThirdPartyByHistory),
                                      QLatin1String(op::LoginByNonceId),
                                      QLatin1String(op::LoginByLoginUserInfos),
                                      QLatin1String(op::CheckMobileVerifyCode),
                                      QLatin1String(op::CheckTwoFactorVerifyCode2),
                                      QLatin1String(op::SetNewPassword),
                                      QLatin1String(scanop::BindWeChatMobile)};
    if (codes.contains(name))
        return Kind::Code;
    if (attempts.contains(name))
        return Kind::Attempt;
    return std::nullopt;
}

// Where the robot-check result sits among the call's arguments: fourth for SendMobileVerifyCode,
// and second for any other name.
int RequestLimiter::MachineDataIndex(const QString& name)
{
    return name == QLatin1String(op::SendMobileVerifyCode) ? 3 : 1;
}

QString RequestLimiter::AccountOf(const QString& name, const QVariantList& args)
{
    if (name == QLatin1String(op::Login))
        return NormalisedName(ArgOf<ga::LoginParams>(args, 0).username);
    if (name == QLatin1String(op::LoginThirdParty))
        return NormalisedName(ArgOf<ga::LoginThirdPartyParams>(args, 0).username);
    if (name == QLatin1String(op::LoginByHistory))
        return NormalisedName(ArgOf<ga::AccountHistoryParam>(args, 0).username);
    if (name == QLatin1String(op::LoginThirdPartyByHistory))
        return NormalisedName(ArgOf<ga::ThirdPartyAccountHistoryParam>(args, 0).username);
    if (name == QLatin1String(op::SendMobileVerifyCode) || name == QLatin1String(op::CheckMobileVerifyCode))
        return PhoneAccount(QString::fromStdString(ArgOf<std::string>(args, 0)),
                            QString::fromStdString(ArgOf<std::string>(args, 1)));
    // This operation takes the number first and the calling code second.
    if (name == QLatin1String(scanop::BindWeChatMobile))
        return PhoneAccount(QString::fromStdString(ArgOf<std::string>(args, 1)),
                            QString::fromStdString(ArgOf<std::string>(args, 0)));
    if (name == QLatin1String(op::SetNewPassword))
        return NormalisedName(ArgOf<std::string>(args, 0));
    // The second factor, nonces and scan tickets name no account in the call: their source address counts.
    return QString();
}

QString RequestLimiter::AddressOf(const std::string& peer)
{
    QString address = QString::fromStdString(peer);
    if (address.startsWith(QLatin1String("ipv4:"))) {
        address = address.mid(5);
        return address.left(address.lastIndexOf(QLatin1Char(':')));
    }
    if (address.startsWith(QLatin1String("ipv6:"))) {
        address = address.mid(5);
        if (address.startsWith(QLatin1Char('[')))
            address = address.mid(1, address.indexOf(QLatin1Char(']')) - 1);
        // One host usually holds a whole /64: counting its addresses one by one would let it walk around the limits.
        unsigned char bytes[16] = {};
        // Text that does not parse as IPv6 is used as it stands.
        if (::inet_pton(AF_INET6, address.toLatin1().constData(), bytes) != 1)
            return address;
        static const unsigned char v4Mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
        // An IPv4-mapped address counts as its IPv4 form, so one host is one key over either
        // family.
        if (std::equal(bytes, bytes + 12, v4Mapped))
            return QStringLiteral("%1.%2.%3.%4").arg(bytes[12]).arg(bytes[13]).arg(bytes[14]).arg(bytes[15]);
        // Otherwise the key is the first eight bytes, each as two hex digits joined by colons:
        // "ipv6:[2001:db8::1]:50051" gives "20:01:0d:b8:00:00:00:00::/64".
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), 8).toHex(':'))
            + QStringLiteral("::/64");
    }
    // A Unix socket or another transport: one source.
    return address.section(QLatin1Char(':'), 0, 0);
}

QString RequestLimiter::Masked(const QString& account)
{
    const int at = account.indexOf(QLatin1Char('@'));
    const QString name = at >= 0 ? account.left(at) : account.section(QLatin1Char(' '), -1);
    const QString prefix = at >= 0 ? QString() : account.section(QLatin1Char(' '), 0, -2);
    const QString rest = at >= 0 ? account.mid(at) : QString();
    QString masked;
    if (name.size() >= 7)
        masked = name.left(3) + QString(name.size() - 5, QLatin1Char('*')) + name.right(2);
    else if (!name.isEmpty())
        masked = name.left(1) + QStringLiteral("***");
    return (prefix.isEmpty() ? QString() : prefix + QLatin1Char(' ')) + masked + rest;
}

size_t RequestLimiter::TrackedKeys()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_counters.size();
}

bool RequestLimiter::IsRobotCheckResult(const QString& machineData, QString* nonce)
{
    // The length is capped before decoding, so oversized input costs no decoding or parsing.
    if (machineData.isEmpty() || machineData.size() > kMaxMachineData)
        return false;
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(machineData.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    const QJsonObject token = QJsonDocument::fromJson(*decoded).object();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    const QString n = token.value(QLatin1String("n")).toString();
    // A valid result is version 1, with a 32-character lowercase hex nonce, a drag of at least 200
    // ms and at least five moves.
    if (token.value(QLatin1String("v")).toInt() != 1 || !hex.match(n).hasMatch()
        || token.value(QLatin1String("d")).toDouble() < kMinDragMs
        || token.value(QLatin1String("m")).toDouble() < kMinMoves)
        return false;
    *nonce = n;
    return true;
}

RequestLimiter::Verdict RequestLimiter::Admit(const QString& name, const QVariantList& args, const std::string& peer)
{
    // The steady clock keeps the windows unaffected by changes to the wall clock.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return Admit(name, args, peer, std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

RequestLimiter::Verdict RequestLimiter::Admit(const QString& name, const QVariantList& args, const std::string& peer,
                                              qint64 nowMs)
{
    const std::optional<Kind> kind = KindOf(name);
    if (!kind)
        return {};
    const QString account = AccountOf(name, args);
    const QString address = AddressOf(peer);
    const bool code = *kind == Kind::Code;
    const std::string prefix = code ? "code " : "attempt ";
    // Keys carry their kind's prefix, so code counts and attempt counts never mix; a call that
    // names no account is counted only by its source.
    const std::string accountKey = account.isEmpty() ? std::string() : prefix + account.toStdString();
    const std::string addressKey = prefix + "from " + address.toStdString();
    const int accountCheck = code ? m_limits.codesBeforeCheck : m_limits.attemptsBeforeCheck;
    const int accountRefusal = code ? m_limits.codesBeforeRefusal : m_limits.attemptsBeforeRefusal;
    const int addressCheck = code ? m_limits.addressCodesBeforeCheck : m_limits.addressAttemptsBeforeCheck;
    const int addressRefusal = code ? m_limits.addressCodesBeforeRefusal : m_limits.addressAttemptsBeforeRefusal;

    std::lock_guard<std::mutex> lock(m_mutex);
    // Trimmed first, so stale keys are gone before any level is read.
    Trim(nowMs);
    const Level byAccount = accountKey.empty() ? Level{} : LevelOf(accountKey, accountCheck, accountRefusal, nowMs);
    const Level byAddress = LevelOf(addressKey, addressCheck, addressRefusal, nowMs);
    Verdict verdict;
    // A code request's answer carries whether the robot check passed: 0 asks the page to check again.
    const QVariant refusedPayload = code ? QVariant::fromValue<int32_t>(0) : QVariant();
    if (byAccount.Refused() || byAddress.Refused()) {
        // When both keys refuse, the reply gives the longer of the two waits.
        const qint64 wait = std::max(byAccount.Refused() ? RetryAfterMs(accountKey, accountRefusal, nowMs) : 0,
                                     byAddress.Refused() ? RetryAfterMs(addressKey, addressRefusal, nowMs) : 0);
        ZV_LOG(4, kTag, "Refused {} for {} from {}: too frequent, {} s to wait.", name,
               account.isEmpty() ? QStringLiteral("no account") : Masked(account), address, (wait + 999) / 1000);
        ga::OperationFrequentInfo info;
        // Whole minutes, rounded up, at least one: a 61000 ms wait is reported as 2 minutes.
        info.lockTime = std::max<qint64>(1, (wait + 59999) / 60000);
        info.timeUnit = ga::TIME_UNIT_MINUTE;
        info.remainingAttempts = 0;
        verdict.notice = info;
        verdict.refusal = vorn::SdkAnswer{kCodeTooFrequent, "too many requests, try again later", refusedPayload};
        return verdict;
    }
    if (code) {
        // Guessing at codes or passwords makes the next code cost a robot check too.
        const std::string attemptKey = "attempt " + account.toStdString();
        // Reads the attempt counters of the same account and source without counting anything.
        const bool attemptsHigh =
            (!account.isEmpty()
             && LevelOf(attemptKey, m_limits.attemptsBeforeCheck, m_limits.attemptsBeforeRefusal, nowMs).NeedsCheck())
            || LevelOf("attempt from " + address.toStdString(), m_limits.addressAttemptsBeforeCheck,
                       m_limits.addressAttemptsBeforeRefusal, nowMs)
                   .NeedsCheck();
        QString nonce;
        // A result is good once, below the threshold too, so that one saved early can not serve later.
        const bool checked =
            IsRobotCheckResult(QString::fromStdString(ArgOf<std::string>(args, MachineDataIndex(name))), &nonce)
            && TakeNonce(nonce, nowMs);
        // Any of the three can ask for a check, and only a valid, unused result clears it.
        if ((byAccount.NeedsCheck() || byAddress.NeedsCheck() || attemptsHigh) && !checked) {
            ZV_LOG(8, kTag, "{} for {} from {} needs a robot check.", name,
                   account.isEmpty() ? QStringLiteral("no account") : Masked(account), address);
            verdict.refusal = vorn::SdkAnswer{kCodeRobotCheckNeeded, "pass the robot check first", refusedPayload};
            return verdict;
        }
    }
    // Only admitted requests reach this point: refused calls and calls held for a check add to no
    // count. Each key keeps at most the larger of its two thresholds.
    if (!accountKey.empty())
        Count(accountKey, std::max(accountCheck, accountRefusal), nowMs);
    Count(addressKey, std::max(addressCheck, addressRefusal), nowMs);
    return verdict;
}

// Drops from the front the timestamps that have left the window and counts the rest; an unknown
// key counts 0 and is not created. With a 60000 ms window at 100000, the times 30000, 40000 and
// 70000 leave a count of 1.
RequestLimiter::Level RequestLimiter::LevelOf(const std::string& key, int check, int refusal, qint64 nowMs)
{
    Level level;
    level.check = check;
    level.refusal = refusal;
    const auto found = m_counters.find(key);
    if (found == m_counters.end())
        return level;
    std::deque<qint64>& times = found->second.times;
    while (!times.empty() && times.front() <= nowMs - m_windowMs)
        times.pop_front();
    level.count = static_cast<int>(times.size());
    return level;
}

void RequestLimiter::Count(const std::string& key, int cap, qint64 nowMs)
{
    // A key whose two thresholds are both zero or below is never counted.
    if (cap <= 0)
        return;
    auto found = m_counters.find(key);
    if (found == m_counters.end()) {
        // New keys enter at the young end of m_byAge, and the counter keeps its list position for
        // Touch.
        m_byAge.push_front(key);
        found = m_counters.emplace(key, Counter{{}, m_byAge.begin()}).first;
    } else {
        Touch(found->second, key);
    }
    std::deque<qint64>& times = found->second.times;
    times.push_back(nowMs);
    // More than the highest threshold changes no answer.
    while (static_cast<int>(times.size()) > cap)
        times.pop_front();
    // A new key may push the map past trackedKeys.
    Trim(nowMs);
}

// Moves the key to the young end and stores its new position; the list iterators held by other
// entries stay valid.
void RequestLimiter::Touch(Counter& counter, const std::string& key)
{
    m_byAge.erase(counter.age);
    m_byAge.push_front(key);
    counter.age = m_byAge.begin();
}

// Works from the least recently counted key. It removes that key while its newest timestamp is
// outside the window or the map holds more than trackedKeys (at least 1), and stops at the first
// fresh key within the limit.
void RequestLimiter::Trim(qint64 nowMs)
{
    while (!m_byAge.empty()) {
        const auto oldest = m_counters.find(m_byAge.back());
        const bool stale = oldest->second.times.empty() || oldest->second.times.back() <= nowMs - m_windowMs;
        if (!stale && static_cast<int>(m_counters.size()) <= std::max(1, m_limits.trackedKeys))
            break;
        m_counters.erase(oldest);
        m_byAge.pop_back();
    }
}

// Returns the wait until the count drops below refusal. With refusal 3, a 60000 ms window, times
// 10000, 20000, 30000 and 40000, and now at 50000, the time at index 1 (20000) leaves the window
// in 30000 ms. A key with fewer than refusal timestamps needs no wait.
qint64 RequestLimiter::RetryAfterMs(const std::string& key, int refusal, qint64 nowMs) const
{
    const auto found = m_counters.find(key);
    if (found == m_counters.end() || found->second.times.size() < size_t(refusal))
        return 0;
    const std::deque<qint64>& times = found->second.times;
    // The request that has to leave the window before one more is let through.
    return std::max<qint64>(0, times.at(times.size() - size_t(refusal)) + m_windowMs - nowMs);
}

bool RequestLimiter::TakeNonce(const QString& nonce, qint64 nowMs)
{
    // Forgets nonces older than the window, oldest first, and also keeps forgetting while the
    // store is at trackedKeys, which makes room for the new nonce.
    while (!m_nonceOrder.empty()
           && (m_nonceOrder.front().first <= nowMs - m_windowMs
               || static_cast<int>(m_nonceOrder.size()) >= std::max(1, m_limits.trackedKeys))) {
        m_usedNonces.erase(m_nonceOrder.front().second);
        m_nonceOrder.pop_front();
    }
    const std::string key = nonce.toStdString();
    // A nonce already held is refused, so each result serves only once while it is remembered.
    if (!m_usedNonces.emplace(key, nowMs).second)
        return false;
    m_nonceOrder.emplace_back(nowMs, key);
    return true;
}

} // namespace corvane::accountd
