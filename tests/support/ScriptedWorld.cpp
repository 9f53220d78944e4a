#include "ScriptedWorld.h"

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "ui_base/network/CNetWorkValidSync.h"
#include "zv_router/StandIns.h"

#include <QStandardPaths>
#include <QtTest>

namespace testsupport {

ScriptedWorld::ScriptedWorld()
    : m_backend(std::make_shared<vorn::ScriptedBackend>())
{
    // Standard paths then resolve to test locations instead of the user's real ones.
    QStandardPaths::setTestModeEnabled(true);
}

ScriptedWorld::~ScriptedWorld()
{
    TearDown();
}

void ScriptedWorld::SetUp()
{
    m_dir.reset(new QTemporaryDir);
    // On failure QVERIFY returns from SetUp, so none of the later resets run.
    QVERIFY(m_dir->isValid());
    PublicEnv::Instance()->Reset();
    SetRootPath(m_dir->path());
    zv_router::StandIns::Instance().Reset();
    CNetWorkValidSync::getInstance()->SetOnlineProvider({});
    m_backend = std::make_shared<vorn::ScriptedBackend>();
    vorn::SetBackend(m_backend);
}

void ScriptedWorld::TearDown()
{
    if (m_backend)
        m_backend->Reset();
}

void ScriptedWorld::WaitForCalls(const QString& op, int count) const
{
    // Polls while processing events and fails the test if the count is not reached before
    // QTRY_COMPARE's timeout.
    QTRY_COMPARE(m_backend->CallCount(op), count);
}

} // namespace testsupport
