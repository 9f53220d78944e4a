#pragma once

// For cases that show the plugin's windows: the account set-up without a started engine, English with
// the plugin's catalogue, a shown host window whose mask receives the pops, links caught, no toasts, the
// progress window enabled and the privacy dialog's quit recorded instead of ending the program.

#include "AccountTestEnv.h"
#include "EventLoop.h"
#include "HostWindow.h"
#include "UrlCatcher.h"
#include "Widgets.h"

#include "ui_base/toast/ToastCenter.h"

#include <QList>

namespace testsupport {

class WindowFixture
{
public:
    WindowFixture();
    ~WindowFixture();

    // Starts a case; the previous case's modules and windows go first.
    void Reset();

    vorn::ScriptedBackend& Backend() { return m_env.Sdk(); }
    AccountTestEnv& Env() { return m_env; }
    QWidget* Host() { return &m_host; }
    QList<int> ExitCodes() const { return m_exitCodes; }
    QList<QUrl> OpenedUrls() const { return m_urls.Urls(); }
    QStringList LogLines() const { return m_env.LogLines(); }
    // Exactly this "tag: line" was logged.
    bool HasLogLine(const QString& tagAndLine) const { return m_env.Log().HasLine(tagAndLine); }

    static int CountVisible(const QString& objectName) { return testsupport::CountVisible(objectName); }
    static QWidget* PopWidget(const char* popId) { return testsupport::PopWidget(popId); }
    static QList<_ShowTipInfo> Toasts() { return ToastCenter::GetInstance()->LastToasts(); }
    static void Settle() { testsupport::Settle(); }

private:
    UrlCatcher m_urls;
    HostWindow m_host;
    AccountTestEnv m_env;
    QList<int> m_exitCodes;
};

} // namespace testsupport
