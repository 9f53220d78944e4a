// The SDK's values on the wire: each type both ways, and what a request may not carry.

#include "WireCodec.h"

#include "vorn/grand_account.h"
#include "vorn/login_scan_controller.h"

#include <QPoint>
#include <QtTest>

#include <google/protobuf/util/message_differencer.h>

namespace pb = corvane::account::v1;
namespace ga = vorn::grand_account;

// Lets pb::Value serve as a QTest data column in refused_data.
Q_DECLARE_METATYPE(pb::Value)

namespace {

// Two identities that share a non-ASCII display name and two groups each, with the second marked
// as the last login. One value thus holds nested records, a list of records and lists inside those
// records.
ga::LoginUserInfos TwoIdentities()
{
    ga::LoginUserInfos infos;
    infos.name = "13800000000";
    infos.loginTicket = "ticket";
    infos.accountType = 2;
    for (int i = 0; i < 2; ++i) {
        ga::LoginUserInfo info;
        info.accountId = "acc-" + std::to_string(i);
        info.displayName = "Lín 林";
        info.isLastLogin = i == 1;
        info.groupInfos = {{"g1", "Sales"}, {"g2", "Ops"}};
        infos.accountInfos.push_back(info);
    }
    return infos;
}

// A Value with only its type name set, for rows that then add the wrong content or none at all.
pb::Value Typed(const char* type)
{
    pb::Value value;
    value.set_type(type);
    return value;
}

} // namespace

class tst_wirecodec : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void recordMembers();
    void refused_data();
    void refused();
    void typeThatDoesNotTravel();
};

// One row per kind the codec carries: scalars, a UTF-8 string with a control byte, an enum, the
// empty payload, records, nested records and lists, lists of records and of int32_t, and a
// login_scan_controller record.
void tst_wirecodec::roundTrip_data()
{
    QTest::addColumn<QVariant>("value");
    ga::LoginParams params;
    params.username = "demo@corvane.local";
    params.password = "Harbor-7315";
    params.accountType = ga::ACCOUNT_TYPE_EMAIL_PASSWORD;
    params.forceLogin = true;
    QTest::newRow("bool") << QVariant::fromValue(true);
    QTest::newRow("int32_t") << QVariant::fromValue<int32_t>(-901002);
    QTest::newRow("int64_t") << QVariant::fromValue<int64_t>(1700000000123);
    QTest::newRow("std::string") << QVariant::fromValue(std::string("Zhāng 张 \x01"));
    QTest::newRow("enum") << QVariant::fromValue(ga::FACTOR_TYPE_EMAIL);
    QTest::newRow("empty payload") << QVariant::fromValue(vorn::EmptyData());
    QTest::newRow("record") << QVariant::fromValue(params);
    QTest::newRow("nested records and lists") << QVariant::fromValue(TwoIdentities());
    QTest::newRow("list of records")
        << QVariant::fromValue(std::vector<ga::AuthFactor>{{ga::FACTOR_TYPE_MOBILE, "+86 138****0000"},
                                                           {ga::FACTOR_TYPE_EMAIL, "d***@corvane.local"}});
    QTest::newRow("list of int32_t") << QVariant::fromValue(std::vector<int32_t>{0, 1, 6});
    QTest::newRow("scan record") << QVariant::fromValue(
        vorn::login_scan_controller::LoginUriEx{"corvane-scan://x", vorn::login_scan_controller::SCAN_TYPE_APP, 7});
}

void tst_wirecodec::roundTrip()
{
    QFETCH(QVariant, value);
    pb::Value wire;
    QString error;
    QVERIFY2(corvane::wire::Encode(value, &wire, &error), qPrintable(error));
    // Through bytes, as on the network.
    pb::Value received;
    QVERIFY(received.ParseFromString(wire.SerializeAsString()));
    QVariant decoded;
    QVERIFY2(corvane::wire::Decode(received, &decoded, &error), qPrintable(error));
    // Decoding must give back the same registered type.
    QCOMPARE(decoded.userType(), value.userType());
    pb::Value again;
    QVERIFY(corvane::wire::Encode(decoded, &again, &error));
    // Equality is checked on the wire. Re-encoding the decoded value must give a message equal
    // field for field to the first one, so the QVariants themselves are never compared.
    QVERIFY(google::protobuf::util::MessageDifferencer::Equals(wire, again));
}

void tst_wirecodec::recordMembers()
{
    pb::Value wire;
    QString error;
    QVERIFY(corvane::wire::Encode(QVariant::fromValue(TwoIdentities()), &wire, &error));
    // A member the receiver does not know is passed over; one the sender left out takes its default.
    (*wire.mutable_record()->mutable_fields())["addedLater"].set_text("ignored");
    wire.mutable_record()->mutable_fields()->erase("loginTicket");
    QVariant decoded;
    QVERIFY2(corvane::wire::Decode(wire, &decoded, &error), qPrintable(error));
    const auto infos = decoded.value<ga::LoginUserInfos>();
    QCOMPARE(infos.loginTicket, std::string());
    QCOMPARE(infos.accountInfos.size(), size_t(2));
    // The non-ASCII name and the nested group list still arrive intact after the record was
    // edited.
    QCOMPARE(infos.accountInfos.at(1).displayName, std::string("Lín 林"));
    QCOMPARE(infos.accountInfos.at(1).groupInfos.at(1).name, std::string("Ops"));
    QVERIFY(infos.accountInfos.at(1).isLastLogin);
    // An absent value is the receiver's default.
    QVERIFY(corvane::wire::Decode(pb::Value(), &decoded, &error));
    QVERIFY(!decoded.isValid());
}

// Each row pairs a Value that Decode must refuse with a phrase that its error text must contain.
void tst_wirecodec::refused_data()
{
    QTest::addColumn<pb::Value>("value");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown type") << Typed("QProcess") << "unknown type";
    pb::Value text = Typed("int");
    text.set_text("12");
    QTest::newRow("text for an integer") << text << "not an integer";
    pb::Value wide = Typed("int");
    // 2^40 is larger than an int32 can hold, so it is refused as out of range.
    wide.set_integer(int64_t(1) << 40);
    QTest::newRow("integer out of range") << wide << "in range";
    pb::Value kindless = Typed("bool");
    QTest::newRow("no value for a bool") << kindless << "not a boolean";
    pb::Value record = Typed("vorn::grand_account::LoginParams");
    (*record.mutable_record()->mutable_fields())["username"].set_integer(7);
    // username is a text member of LoginParams, so an integer there is refused.
    QTest::newRow("member of the wrong kind") << record << "not a text";
    pb::Value list = Typed("std::vector<vorn::grand_account::AuthFactor>");
    list.mutable_list()->add_items()->set_boolean(true);
    QTest::newRow("list item of the wrong kind") << list << "not a record";
    // The type name comes from QMetaType, so it matches however the vector type was registered.
    pb::Value notList = Typed(QMetaType::typeName(qMetaTypeId<std::vector<int32_t>>()));
    notList.set_text("1,2");
    QTest::newRow("text for a list") << notList << "not a list";
}

void tst_wirecodec::refused()
{
    QFETCH(pb::Value, value);
    QFETCH(QString, error);
    QVariant decoded;
    QString reason;
    QVERIFY(!corvane::wire::Decode(value, &decoded, &reason));
    QVERIFY2(reason.contains(error), qPrintable(reason));
    // On failure, Decode leaves the output invalid rather than partly filled.
    QVERIFY(!decoded.isValid());
}

void tst_wirecodec::typeThatDoesNotTravel()
{
    pb::Value wire;
    QString error;
    // QPoint has no wire form, so Encode fails and names the type in its error.
    QVERIFY(!corvane::wire::Encode(QVariant(QPoint(1, 2)), &wire, &error));
    QVERIFY2(error.contains(QLatin1String("QPoint")), qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_wirecodec)
#include "tst_wirecodec.moc"
