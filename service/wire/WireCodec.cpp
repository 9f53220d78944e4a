/*
 * Converts QVariants that hold the SDK's registered meta-types into protocol Value messages, and
 * converts them back. Each record type lists its members once through Visit. That one list drives
 * both Encoder, which writes every member into the record's field map by name, and Decoder, which
 * reads only the fields present. Put and Take choose at compile time by member type: booleans,
 * integers and enums, reals, std::string, vectors as lists, and any other class as a nested
 * record. Types() builds a registry once per process, keyed by meta-type id for encoding and by
 * type name for decoding. Encode stamps the type name into the Value so Decode can find the same
 * codec.
 */
#include "WireCodec.h"

#include "vorn/MetaTypes.h"
#include "vorn/common_info.h"
#include "vorn/grand_account.h"
#include "vorn/login_scan_controller.h"

#include <QByteArray>
#include <QHash>

#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

namespace corvane::wire {

namespace pb = corvane::account::v1;
namespace ga = vorn::grand_account;
namespace ci = vorn::common_info;
namespace ls = vorn::login_scan_controller;

namespace {

// One line per member: the members each record travels with, by name.
#define VISIT(Type, ...)                                                                                             \
    template <class V>                                                                                               \
    void Visit(V& v, Type& r)                                                                                        \
    {                                                                                                                \
        __VA_ARGS__;                                                                                                 \
    }
// The member's spelled name becomes the field key on the wire, so renaming a member changes the
// key that both ends look up.
#define F(member) v(#member, r.member)

// The record has no members to visit; the casts only mark the parameters as used, so it encodes as
// an empty record and decodes from any record.
VISIT(vorn::EmptyData, (void)v, (void)r)
VISIT(ga::GroupInfo, F(id), F(name))
VISIT(ga::LoginUserInfo, F(accountId), F(isNameSet), F(partyName), F(status), F(partyFlag), F(enterpriseType),
      F(serviceKind), F(isFirstLogin), F(isLastLogin), F(account), F(server), F(displayName), F(shortNumber),
      F(mobile), F(email), F(isEmailVerified), F(isPasswordSet), F(passwordKind), F(thirdPartyAccount),
      F(enterpriseDomain), F(partyId), F(groupInfos), F(token))
VISIT(ga::LoginUserInfos, F(accountInfos), F(name), F(loginTicket), F(accountType))
VISIT(ga::OperationFrequentInfo, F(lockTime), F(timeUnit), F(remainingAttempts))
VISIT(ga::ThirdPartyInfo, F(partyId), F(authUrl), F(enterpriseNumber), F(domain), F(partyName), F(authType))
VISIT(ga::LoginParams, F(username), F(password), F(tokenAlgorithm), F(thirdPartyDomain), F(accountType),
      F(isPasswordEncrypted), F(forceLogin))
VISIT(ga::LoginThirdPartyParams, F(username), F(password), F(partyId), F(authUrl), F(verifyCode),
      F(thirdPartyDomain), F(forceLogin))
VISIT(ga::AccountHistoryParam, F(dispatcherHost), F(proxyHost), F(proxyPort), F(username), F(password),
      F(tokenAlgorithm), F(accountId), F(thirdPartyDomain), F(accountType), F(recordVersion), F(remember),
      F(lastLoginTime))
VISIT(ga::ThirdPartyAccountHistoryParam, F(dispatcherHost), F(proxyHost), F(proxyPort), F(domain),
      F(enterpriseNumber), F(username), F(password), F(tokenAlgorithm), F(partyId), F(authUrl), F(lastLoginTime))
VISIT(ga::AuthFactor, F(type), F(destination))
VISIT(ga::SsoAuthInfo, F(username), F(credential), F(tokenAlgorithm))
VISIT(ga::Node, F(name), F(value))
VISIT(ga::PrivacyPolicyText, F(version), F(privacyPolicy), F(userAgreement))
VISIT(ga::AdditionalInfo, F(additionalFlag), F(enterpriseResourceRestricted))
VISIT(ls::LoginUriEx, F(url), F(type), F(expireTime))
VISIT(ci::ServiceTicketInfo, F(ticketId), F(name), F(isLargeMeeting), F(largeMeetingCapacity), F(isWebinar),
      F(webinarCapacity), F(webinarInteractiveCapacity), F(expireTime))
VISIT(ci::FreeConferenceAbilityInfo, F(maxParticipants), F(maxMinutes))
VISIT(ci::PartyInviteInfo, F(partyId), F(partyName), F(inviteUrl), F(inviteCode), F(expireTime))
VISIT(ci::PersonalConferenceConfig, F(enableWaitingRoom), F(enableCloudRecord), F(muteOnEntry), F(maxConfTime),
      F(maxParticipants))
VISIT(ci::ServiceTicketAvailable, F(category), F(packageId), F(name), F(capacity), F(remainingCount),
      F(expireTime))
VISIT(ci::ServiceTicketAvailableList, F(tickets))
VISIT(ci::EnterpriseConferenceConfig, F(enableEnterpriseThirdParty), F(enableCloudRecord), F(enableLiveStream),
      F(maxConfTime))
VISIT(ci::ServiceFeature, F(tenantServiceFeatureMode), F(tenantId))
VISIT(ci::InterpretationLanguages, F(code), F(name), F(englishName))
VISIT(ci::SchedulerMetaInfo, F(videoCustomerServiceAccount), F(serviceHotline), F(helpCenterUrl))
VISIT(ci::PartyPackageConfig, F(maxConfTime), F(maxConfPort), F(maxConfConcurrent), F(maxVideoSendOnCount),
      F(maxWebinarPort), F(packageName))

#undef F
#undef VISIT

template <class T>
inline constexpr bool kIsRecord = std::is_class_v<T> && !std::is_same_v<T, std::string>;

// Lets Put and Take send std::vector down the list branch; any other class type falls to the
// record branch and needs its own Visit overload to compile.
template <class T>
struct IsVector : std::false_type
{
};
template <class T>
struct IsVector<std::vector<T>> : std::true_type
{
};

// Encoder and Decoder call Put and Take, which in turn build them, so all four are declared before
// any is defined.
struct Encoder;
struct Decoder;

template <class T>
void Put(pb::Value* out, const T& value);
template <class T>
bool Take(const pb::Value& in, T* value, int depth, QString* error);

struct Encoder
{
    // The record being filled, which lives inside the Value passed to Put; not owned here.
    pb::Record* record;
    template <class M>
    void operator()(const char* name, M& member)
    {
        // operator[] creates the map entry, so every visited member is written, including members
        // that hold their default value.
        Put(&(*record->mutable_fields())[name], member);
    }
};

// Carries the depth and the error slot so nested Takes keep the same nesting limit and report into
// the same string.
struct Decoder
{
    const pb::Record* record;
    int depth;
    QString* error;
    // Once false, the remaining members are not read, so the first failure's message is the one
    // kept.
    bool ok = true;
    template <class M>
    void operator()(const char* name, M& member)
    {
        // A field the record lacks leaves the member as it was, and fields with names no member
        // visits are ignored.
        const auto found = record->fields().find(name);
        if (ok && found != record->fields().end())
            ok = Take(found->second, &member, depth, error);
    }
};

template <class T>
void Put(pb::Value* out, const T& value)
{
    // bool must be tested before the integral branch because bool is itself an integral type;
    // otherwise booleans would travel as integers.
    if constexpr (std::is_same_v<T, bool>) {
        out->set_boolean(value);
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        out->set_integer(static_cast<int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        out->set_real(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out->set_text(value);
    } else if constexpr (IsVector<T>::value) {
        pb::List* list = out->mutable_list();
        for (const auto& item : value)
            Put(list->add_items(), item);
    } else {
        // Visit takes a non-const reference so one member list serves both directions; Encoder
        // only reads the members.
        Encoder encoder{out->mutable_record()};
        Visit(encoder, const_cast<T&>(value));
    }
}

// Returns false so callers can write `return Wrong(...)`; the message names the expected kind,
// never the received value.
bool Wrong(const char* expected, QString* error)
{
    *error = QStringLiteral("a value that is not %1").arg(QLatin1String(expected));
    return false;
}

template <class T>
bool Take(const pb::Value& in, T* value, int depth, QString* error)
{
    // Same branch order as Put, so each C++ type expects exactly the kind Put writes for it; no
    // kind is converted into another.
    if constexpr (std::is_same_v<T, bool>) {
        if (in.kind_case() != pb::Value::kBoolean)
            return Wrong("a boolean", error);
        *value = in.boolean();
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        using Wide = std::conditional_t<std::is_enum_v<T>, int32_t, T>;
        if (in.kind_case() != pb::Value::kInteger)
            return Wrong("an integer", error);
        const int64_t wide = in.integer();
        // Enums are checked against the int32_t range whatever their underlying type, and integers
        // against their own type. For example, 3000000000 into an int32_t member fails as "an
        // integer in range", while the same value into an int64_t member passes.
        if (wide < std::numeric_limits<Wide>::min() || wide > std::numeric_limits<Wide>::max())
            return Wrong("an integer in range", error);
        *value = static_cast<T>(wide);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (in.kind_case() != pb::Value::kReal)
            return Wrong("a real number", error);
        *value = in.real();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (in.kind_case() != pb::Value::kText)
            return Wrong("a text", error);
        *value = in.text();
    } else if constexpr (IsVector<T>::value) {
        if (in.kind_case() != pb::Value::kList)
            return Wrong("a list", error);
        // Only lists and records check depth, so a scalar is accepted at any level. Registry::Add
        // starts at depth 0, and any list or record reached with depth 8 (kMaxDepth) is refused.
        if (depth >= kMaxDepth)
            return Wrong("nested this deep", error);
        // Clearing first keeps a reused vector from keeping old elements, and the reserve uses the
        // incoming item count.
        value->clear();
        value->reserve(static_cast<size_t>(in.list().items_size()));
        for (const pb::Value& item : in.list().items()) {
            // Each element is default-constructed in place and then filled. On failure, the partly
            // filled vector is left behind, and the caller discards it.
            value->emplace_back();
            if (!Take(item, &value->back(), depth + 1, error))
                return false;
        }
    } else {
        if (in.kind_case() != pb::Value::kRecord)
            return Wrong("a record", error);
        if (depth >= kMaxDepth)
            return Wrong("nested this deep", error);
        // Members are decoded one level deeper, so a record inside a record counts against the
        // limit.
        Decoder decoder{&in.record(), depth + 1, error};
        Visit(decoder, *value);
        // Returns the visitor's verdict rather than falling through to the final true, so a
        // failing member fails the whole record.
        return decoder.ok;
    }
    return true;
}

// A type-erased pair stored per registered type. encode assumes the QVariant holds exactly that
// type, which holds because Encode looks it up by the variant's own userType.
struct TypeCodec
{
    std::function<void(const QVariant&, pb::Value*)> encode;
    std::function<bool(const pb::Value&, QVariant*, QString*)> decode;
};

struct Registry
{
    QHash<int, TypeCodec> byId;
    QHash<QByteArray, int> idByName;

    template <class T>
    void Add()
    {
        const int id = qMetaTypeId<T>();
        // The cast from constData is only valid because the entry is chosen by the variant's
        // userType.
        byId.insert(id, TypeCodec{[](const QVariant& value, pb::Value* out) {
                                      Put(out, *static_cast<const T*>(value.constData()));
                                  },
                                  [](const pb::Value& in, QVariant* out, QString* error) {
                                      // Decoding starts from a value-initialized T, so members
                                      // whose fields are absent keep their defaults.
                                      T value{};
                                      if (!Take(in, &value, 0, error))
                                          return false;
                                      *out = QVariant::fromValue(value);
                                      return true;
                                  }});
        // Decode finds the codec by the name Encode wrote with set_type, so both ends must
        // register the type under the same meta-type name; a repeated name overwrites the earlier
        // entry.
        idByName.insert(QByteArray(QMetaType::typeName(id)), id);
    }

    template <class... T>
    void AddAll()
    {
        (Add<T>(), ...);
    }
};

// The function-local static and call_once build the registry on the first call, even when several
// threads call at once; afterwards every caller gets the same read-only registry. Meta-types are
// registered before AddAll so qMetaTypeId finds them.
const Registry& Types()
{
    static Registry registry;
    static std::once_flag once;
    std::call_once(once, [] {
        vorn::RegisterMetaTypes();
        registry.AddAll<bool, int32_t, int64_t, double, std::string, std::vector<int32_t>, vorn::EmptyData>();
        registry.AddAll<ga::AccountType, ga::LastLoginType, ga::TimeUnit, ga::FactorType, ga::FactorBindType,
                        ga::SmsBusinessType, ga::PasswordCheckType, ga::GroupInfo, ga::LoginUserInfo,
                        ga::LoginUserInfos, ga::OperationFrequentInfo, ga::ThirdPartyInfo, ga::LoginParams,
                        ga::LoginThirdPartyParams, ga::AccountHistoryParam, ga::ThirdPartyAccountHistoryParam,
                        ga::AuthFactor, ga::SsoAuthInfo, ga::Node, ga::PrivacyPolicyText, ga::AdditionalInfo,
                        std::vector<ga::GroupInfo>, std::vector<ga::LoginUserInfo>,
                        std::vector<ga::AccountHistoryParam>, std::vector<ga::ThirdPartyAccountHistoryParam>,
                        std::vector<ga::AuthFactor>, std::vector<ga::Node>>();
        registry.AddAll<ls::ScanType, ls::ScanStatus, ls::LoginUriEx>();
        registry.AddAll<ci::ServiceTicketInfo, ci::FreeConferenceAbilityInfo, ci::PartyInviteInfo,
                        ci::PersonalConferenceConfig, ci::ServiceTicketAvailable, ci::ServiceTicketAvailableList,
                        ci::EnterpriseConferenceConfig, ci::ServiceFeature, ci::InterpretationLanguages,
                        ci::SchedulerMetaInfo, ci::PartyPackageConfig, std::vector<ci::ServiceTicketInfo>,
                        std::vector<ci::ServiceTicketAvailable>, std::vector<ci::InterpretationLanguages>>();
    });
    return registry;
}

} // namespace

bool Encode(const QVariant& value, pb::Value* out, QString* error)
{
    // Cleared first, so a reused message never keeps fields from an earlier value, even when
    // encoding fails.
    out->Clear();
    // An invalid QVariant becomes a Value with no type and no kind, which Decode turns back into
    // an invalid QVariant.
    if (!value.isValid())
        return true;
    // Works on a copy so the caller's variant is not changed. A QByteArray is sent as std::string
    // and therefore decodes as std::string, not as QByteArray.
    QVariant carried(value);
    // Qt's own text and integers become the SDK's types, as the backends read them.
    if (carried.userType() == QMetaType::QString)
        carried = QVariant::fromValue(carried.toString().toStdString());
    else if (carried.userType() == QMetaType::QByteArray)
        carried = QVariant::fromValue(carried.toByteArray().toStdString());
    else if (carried.userType() == QMetaType::LongLong)
        carried = QVariant::fromValue<int64_t>(carried.toLongLong());
    const auto found = Types().byId.constFind(carried.userType());
    if (found == Types().byId.constEnd()) {
        *error = QStringLiteral("the type %1 does not travel").arg(QLatin1String(carried.typeName()));
        return false;
    }
    // The registered name written here is what Decode keys on; the value itself is written by the
    // codec's encode.
    out->set_type(QMetaType::typeName(carried.userType()));
    found->encode(carried, out);
    return true;
}

bool Decode(const pb::Value& value, QVariant* out, QString* error)
{
    *out = QVariant();
    // Only a Value with neither kind nor type counts as absent. A type name with no kind still
    // goes to the codec and fails there; for "bool" that gives "a value that is not a boolean".
    if (value.kind_case() == pb::Value::KIND_NOT_SET && value.type().empty())
        return true;
    const auto id = Types().idByName.constFind(QByteArray::fromStdString(value.type()));
    if (id == Types().idByName.constEnd()) {
        *error = QStringLiteral("an unknown type");
        return false;
    }
    QString reason;
    // The outer message is the type name followed by " holding " and the codec's reason.
    if (!Types().byId.value(*id).decode(value, out, &reason)) {
        *error = QStringLiteral("%1 holding %2").arg(QLatin1String(value.type().c_str()), reason);
        return false;
    }
    return true;
}

bool EncodeList(const QVariantList& values, google::protobuf::RepeatedPtrField<pb::Value>* out, QString* error)
{
    // Stops at the first failure. out then keeps the items already added plus the failed one, and
    // the error gets the 1-based position prefixed, as in "argument 2: ...".
    out->Clear();
    for (int i = 0; i < values.size(); ++i) {
        if (!Encode(values.at(i), out->Add(), error)) {
            *error = QStringLiteral("argument %1: %2").arg(i + 1).arg(*error);
            return false;
        }
    }
    return true;
}

bool DecodeList(const google::protobuf::RepeatedPtrField<pb::Value>& values, QVariantList* out, QString* error)
{
    out->clear();
    out->reserve(values.size());
    for (int i = 0; i < values.size(); ++i) {
        // Decoded into a local, so a failing element is never appended; on failure out holds only
        // the elements before it.
        QVariant decoded;
        if (!Decode(values.Get(i), &decoded, error)) {
            *error = QStringLiteral("argument %1: %2").arg(i + 1).arg(*error);
            return false;
        }
        out->append(decoded);
    }
    return true;
}

} // namespace corvane::wire
