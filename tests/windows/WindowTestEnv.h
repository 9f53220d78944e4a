#pragma once

#include "host/HostHelpers.h"
#include "host/PublicEnv.h"
#include "login/AccountLoginHelper.h"
#include "plugin/Account.h"
#include "services/AccountAbilityHelper.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"
#include "windows/AccountWindowMgr.h"
#include "windows/AgreePrivacyPolicyDialog.h"

#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/modal/ModalMaskWidget.h"
#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/toast/ToastCenter.h"
#include "ui_base/toast/ToastTip.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/window/TopWindowProvider.h"
#include "vorn/ScriptedBackend.h"
#include "zv_router/StandIns.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

// The start state every window test case begins from: a fresh scripted SDK, empty configuration (with the
// progress window enabled), fresh modules and router stand-ins, no pops, no toasts, English with the
// plugin's catalogue, and a shown host window whose mask receives the pops. Log lines are kept.
class WindowTestEnv : public QObject
{
    Q_OBJECT
public:
    WindowTestEnv()
    {
        // Links must never reach the system browser.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "OpenUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "OpenUrl");
        // Debug is left out of the mask, so only Fatal, Error, Warning and Info lines reach the
        // sink and m_logLines.
        ui_base::log::LogWrapperManager::Instance().SetLevelMask(ui_base::log::Fatal | ui_base::log::Error
                                                                 | ui_base::log::Warning | ui_base::log::Info);
        // Each line is stored as tag + '|' + line, so HasLogLine needs that exact joined text,
        // e.g. "Account|login done" for tag "Account" and line "login done".
        ui_base::log::LogWrapperManager::Instance().SetSink(
            [this](int, const QString& tag, int, const QString& line) { m_logLines << tag + QLatin1Char('|') + line; });
        // m_rootDir is the first member declared and so the last destroyed, so the folder is
        // removed only after the host window and the backend are gone.
        SetRootPath(m_rootDir.path());
        m_host.setObjectName(QStringLiteral("TestHostWindow"));
        m_host.resize(900, 640);
        m_host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_host));
        // From here on the top window provider returns the host; the destructor sets it back to
        // empty.
        TopWindowProvider::Set([this]() -> QWidget* { return &m_host; });
    }

    ~WindowTestEnv() override
    {
        // Modules are destroyed while the provider and the log sink are still set, so windows
        // closing and lines logged during that teardown still find the host and the sink.
        DestroyModules();
        TopWindowProvider::Set({});
        ui_base::log::LogWrapperManager::Instance().SetSink({});
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    void Reset()
    {
        // The previous case's modules go first, so their teardown runs against the old backend and
        // configuration before either is replaced.
        DestroyModules();
        PublicEnv::Instance()->Reset();
        PublicEnv::Instance()->SetValue(QStringLiteral("general.app_hosted_opened"), false);
        zv_router::StandIns::Instance().Reset();
        zvTranslateMgr::GetInstance()->Reset();
        zvTranslateMgr::GetInstance()->AddCatalog(QStringLiteral(":/i18n/account"));
        // Each case gets a new scripted backend; the old one is freed once nothing else holds its
        // shared pointer.
        m_backend = std::make_shared<vorn::ScriptedBackend>();
        vorn::SetBackend(m_backend);
        ToastCenter::GetInstance()->ClearHistory();
        // The hook captures this, so exit codes from the privacy dialog land in m_exitCodes until
        // the next Reset clears them.
        AgreePrivacyPolicyDialog::SetQuitHook([this](int code) { m_exitCodes << code; });
        // Clearing comes after DestroyModules, so links, exit codes and log lines produced by the
        // previous case's teardown are dropped too.
        m_exitCodes.clear();
        m_openedUrls.clear();
        m_logLines.clear();
    }

    vorn::ScriptedBackend& Backend() { return *m_backend; }
    QWidget* Host() { return &m_host; }
    QList<int> ExitCodes() const { return m_exitCodes; }
    QList<QUrl> OpenedUrls() const { return m_openedUrls; }
    QStringList LogLines() const { return m_logLines; }
    bool HasLogLine(const QString& tagAndLine) const { return m_logLines.contains(tagAndLine); }

    // Visible widgets with this object name (a window shown twice would count twice).
    static int CountVisible(const QString& objectName)
    {
        int count = 0;
        const QWidgetList widgets = QApplication::allWidgets();
        for (QWidget* widget : widgets) {
            if (widget->objectName() == objectName && widget->isVisible())
                ++count;
        }
        return count;
    }

    static QWidget* PopWidget(const char* popId)
    {
        return modModalPop_GetPopWidget(0, QString::fromLatin1(popId));
    }

    static QList<_ShowTipInfo> Toasts() { return ToastCenter::GetInstance()->LastToasts(); }

    // Lets deleteLater and queued SDK answers run.
    static void Settle()
    {
        // processEvents alone does not run deleteLater deletions, so DeferredDelete events are
        // sent explicitly. The second pass runs whatever those deletions posted.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

private slots:
    void OpenUrl(const QUrl& url) { m_openedUrls << url; }

private:
    void DestroyModules()
    {
        // Open pops are closed and the current toast is deleted before the singletons, and Settle
        // runs the deleteLater calls this teardown leaves behind.
        ModalPopMgr::GetInstance()->CloseEverything();
        if (ToastTip* toast = ToastCenter::GetInstance()->CurrentToast())
            delete toast;
        AccountWindowMgr::DestroyInstance();
        AgreePrivacyPolicyHelper::DestroyInstance();
        AccountUrlHelper::DestroyInstance();
        AccountLoginHelper::DestroyInstance();
        AccountAbilityHelper::DestroyInstance();
        Account::DestroyInstance();
        Settle();
    }

    QTemporaryDir m_rootDir;
    QWidget m_host;
    std::shared_ptr<vorn::ScriptedBackend> m_backend;
    QList<int> m_exitCodes;
    QList<QUrl> m_openedUrls;
    QStringList m_logLines;
};
