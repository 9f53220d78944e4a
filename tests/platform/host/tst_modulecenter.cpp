/*
 * Checks that ModuleCenter builds every module a plugin registered before initializing any of
 * them, initializes them in registration order and uninitializes them in reverse. A fake plugin
 * registers factories for A, B and C, which append to one shared event log and keep ownership of
 * what they make, plus a "Null" factory that returns nullptr. The test expects only A, B and C to
 * be named, created, initialized and uninitialized.
 */
#include "host/CUILogicModuleBase.h"
#include "host/ModuleCenter.h"
#include "host/PluginBase.h"

#include <QtTest>

namespace {

// Shared by the modules and the factories so that every step lands in one ordered log; it is
// cleared at the start of the test.
QStringList g_events;

class RecordingModule : public CUILogicModuleBase
{
public:
    explicit RecordingModule(QString name) : m_name(std::move(name)) {}
    void InitModule() override { g_events << "init " + m_name; }
    void UninitModule() override { g_events << "uninit " + m_name; }

private:
    QString m_name;
};

class FakePlugin : public PluginBase
{
public:
    QString getPluginName() override { return "fake"; }
    void registerSelfModules() override
    {
        // Each name is a QString copy, so the lambda keeps its own name by value; it also keeps
        // this to store the module.
        for (const QString name : {"A", "B", "C"})
            registerSelfModule(name, [name, this]() -> CUILogicModuleBase* {
                g_events << "create " + name;
                // The plugin owns each module and hands the center only a raw pointer; the plugin
                // is declared before the center, so the modules outlive it.
                m_modules.push_back(std::make_unique<RecordingModule>(name));
                return m_modules.back().get();
            });
        // The expected names and events show this factory leaves no module behind and gets no init
        // or uninit.
        registerSelfModule("Null", []() -> CUILogicModuleBase* { return nullptr; });
    }
    std::vector<std::unique_ptr<RecordingModule>> m_modules;
};

} // namespace

class tst_ModuleCenter : public QObject
{
    Q_OBJECT
private slots:
    void createsAllThenInitsInOrderAndUninitsInReverse()
    {
        g_events.clear();
        FakePlugin plugin;
        // Factories exist only after this call, so it has to come before CreateAndInitModules.
        plugin.registerSelfModules();
        ModuleCenter center;
        center.CreateAndInitModules(&plugin);
        QCOMPARE(center.ModuleNames(), QStringList({"A", "B", "C"}));
        center.UninitModules();
        QCOMPARE(g_events, QStringList({"create A", "create B", "create C", "init A", "init B", "init C",
                                        "uninit C", "uninit B", "uninit A"}));
    }
};

QTEST_GUILESS_MAIN(tst_ModuleCenter)
#include "tst_modulecenter.moc"
