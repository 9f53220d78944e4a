/*
 * Sets up an account test environment for window tests. The privacy agreement and the engine are
 * left to the test, and the plugin catalogue is on. Reset restores per-case state and records the
 * privacy dialog's quit codes in m_exitCodes.
 */
#include "WindowFixture.h"

#include "host/PublicEnv.h"
#include "windows/AgreePrivacyPolicyDialog.h"

namespace testsupport {

namespace {

AccountTestEnv::Options WindowOptions()
{
    AccountTestEnv::Options options;
    options.agreePrivacy = false;
    options.startEngine = false;
    options.pluginCatalogue = true;
    return options;
}

} // namespace

WindowFixture::WindowFixture()
    : m_env(WindowOptions())
{
}

WindowFixture::~WindowFixture()
{
    // The quit hook captures `this`, so it is cleared here before the fixture is destroyed.
    m_env.TearDown();
    AgreePrivacyPolicyDialog::SetQuitHook({});
}

void WindowFixture::Reset()
{
    m_env.SetUp();
    // Marks the hosted app as not yet opened, so each case starts from that state.
    PublicEnv::Instance()->SetValue(QStringLiteral("general.app_hosted_opened"), false);
    ToastCenter::GetInstance()->ClearHistory();
    AgreePrivacyPolicyDialog::SetQuitHook([this](int code) { m_exitCodes << code; });
    m_exitCodes.clear();
    m_urls.Clear();
}

} // namespace testsupport
