/*
 * Runs the set-up and tear-down sequence that the Options select, and hands waiting, sign-in and
 * history loading to the shared testsupport helpers with this fixture's scripted SDK.
 */
#include "AccountTestEnv.h"

#include "EventLoop.h"
#include "ModuleReset.h"
#include "SignedIn.h"

#include "plugin/AccountImpl.h"

#include "ui_base/translate/zvTranslateMgr.h"
#include "zv_router/account.h"

namespace testsupport {

AccountTestEnv::AccountTestEnv()
    : AccountTestEnv(Options())
{
}

AccountTestEnv::AccountTestEnv(const Options& options)
    : m_options(options)
    , m_log(false)
{
}

AccountTestEnv::~AccountTestEnv()
{
    // A test that never calls TearDown still restores the modules and the world, so TearDown can
    // run twice; DropInterface tolerates that because it checks m_pInterface first.
    TearDown();
}

void AccountTestEnv::SetUp()
{
    // Dropping the interface first means a second SetUp never leaves an earlier AccountImpl
    // registered with the router.
    DropInterface();
    ResetAccountModules();
    m_world.SetUp();
    CreateAccountModules();
    if (m_options.pluginCatalogue) {
        zvTranslateMgr::GetInstance()->Reset();
        zvTranslateMgr::GetInstance()->AddCatalog(QStringLiteral(":/i18n/account"));
    }
    // Capture is cleared and started before the privacy agreement and engine start, so their
    // output appears in the log.
    m_log.Clear();
    m_log.Start();
    if (m_options.agreePrivacy)
        AgreePrivacy();
    if (m_options.startEngine)
        StartEngine();
    if (m_options.routerInterface) {
        m_pInterface.reset(new AccountImpl);
        zv_router::account::registerInterface(m_pInterface.data());
    }
}

void AccountTestEnv::TearDown()
{
    // The router is told to forget the interface before the AccountImpl it points to is deleted
    // and before the modules are reset.
    DropInterface();
    LogCapture::Stop();
    ResetAccountModules();
    m_world.TearDown();
}

void AccountTestEnv::DropInterface()
{
    if (m_pInterface) {
        zv_router::account::unregisterInterface();
        m_pInterface.reset();
    }
}

void AccountTestEnv::WaitIdle()
{
    testsupport::WaitIdle();
}

void AccountTestEnv::Settle()
{
    testsupport::Settle();
}

void AccountTestEnv::LogIn(const QString& userName)
{
    testsupport::LogIn(m_world.Sdk(), userName);
}

void AccountTestEnv::LoadHistory(const std::vector<vorn::grand_account::AccountHistoryParam>& common,
                                 const std::vector<vorn::grand_account::ThirdPartyAccountHistoryParam>& thirdParty,
                                 bool bAutoLogin, int32_t lastLoginType)
{
    testsupport::LoadHistory(m_world.Sdk(), common, thirdParty, bAutoLogin, lastLoginType);
}

} // namespace testsupport
