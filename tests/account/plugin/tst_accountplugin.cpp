/*
 * Loads libaccount.so from the test binary's folder with QPluginLoader. It checks the plugin's
 * metadata, that every loader for the file hands back one shared instance named account, and the
 * order of the modules it registers. That order depends on PublicEnv's general.enable_sdk_imbed,
 * which init resets so the setting never carries over between cases.
 */
#include "host/PluginBase.h"
#include "host/PublicEnv.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QtTest>

class tst_AccountPlugin : public QObject
{
    Q_OBJECT

    QString PluginFile() const { return QDir(QCoreApplication::applicationDirPath()).filePath("libaccount.so"); }

    // Clears before and after registering, so the list holds only this call's modules and the
    // plugin is left with none registered.
    QStringList RegisteredModules(PluginBase* plugin)
    {
        plugin->clearRegisteredModules();
        plugin->registerSelfModules();
        QStringList names;
        for (const auto& entry : plugin->registeredModules())
            names << entry.name;
        plugin->clearRegisteredModules();
        return names;
    }

private slots:
    void init() { PublicEnv::Instance()->Reset(); }

    void metadataNamesTheInterfaceAndClass()
    {
        QPluginLoader loader(PluginFile());
        const QJsonObject meta = loader.metaData();
        QCOMPARE(meta.value("IID").toString(), QStringLiteral("corvane.plugin/1.0"));
        QCOMPARE(meta.value("className").toString(), QStringLiteral("AccountPlugin"));
        // Only the bits above the low byte of version are compared, so any low byte passes.
        QCOMPARE(meta.value("version").toInt() >> 8, 0x050f);
        // The metadata must carry no custom MetaData object.
        QVERIFY(!meta.contains("MetaData"));
    }

    void oneInstanceNamedAccount()
    {
        QPluginLoader loader(PluginFile());
        QObject* first = loader.instance();
        QVERIFY2(first, qPrintable(loader.errorString()));
        QPluginLoader other(PluginFile());
        // A second loader for the same file must return the identical instance pointer.
        QCOMPARE(other.instance(), first);
        auto* plugin = qobject_cast<PluginBase*>(first);
        QVERIFY(plugin);
        QCOMPARE(plugin->getPluginName(), QStringLiteral("account"));
        QCOMPARE(first->metaObject()->className(), "AccountPlugin");
    }

    void registersModulesInOrder_data()
    {
        QTest::addColumn<bool>("embedded");
        QTest::addColumn<QStringList>("modules");
        // Both rows share these eight modules in this order; only the standalone row adds
        // OemShmHandler at the end.
        const QStringList eight{"Account", "AccountAbilityHelper", "CheckLoginInfoExpireHelper",
                                "AgreePrivacyPolicyHelper", "CountryCallingCodeHelper", "AccountWindowMgr",
                                "AccountLoginHelper", "AccountUrlHelper"};
        QTest::newRow("standalone") << false << (QStringList(eight) << "OemShmHandler");
        QTest::newRow("embedded in another application") << true << eight;
    }
    void registersModulesInOrder()
    {
        QFETCH(bool, embedded);
        QFETCH(QStringList, modules);
        PublicEnv::Instance()->SetValue("general.enable_sdk_imbed", embedded);
        QPluginLoader loader(PluginFile());
        auto* plugin = qobject_cast<PluginBase*>(loader.instance());
        QVERIFY(plugin);
        QCOMPARE(RegisteredModules(plugin), modules);
    }
};

QTEST_MAIN(tst_AccountPlugin)
#include "tst_accountplugin.moc"
