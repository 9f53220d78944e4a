/*
 * Serves remote single sign-on on a loopback page that lives on a dedicated Qt thread. The thread,
 * and the home object that parents the page and its timer, are made on the first Serve. All work
 * on the page then runs there through blocking queued calls, while m_mutex keeps callers one at a
 * time. Each Serve replaces what the page offered and restarts the life timer, which closes the
 * page when it runs out; Close and CloseFor stop it sooner.
 */
#include "RemoteSignOnPage.h"

#include "LocalSignOnModule.h"
#include "LocalSignOnPage.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTimer>

namespace vorn {

RemoteSignOnPage::RemoteSignOnPage() = default;

RemoteSignOnPage::~RemoteSignOnPage()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // No page was ever served, so no thread was started and there is nothing to stop.
    if (!m_pThread)
        return;
    // The page and its timer go with their home, on their own thread: a finishing thread deletes what was
    // handed to deleteLater.
    m_pHome->deleteLater();
    m_pThread->quit();
    m_pThread->wait();
    delete m_pThread;
}

bool RemoteSignOnPage::EnsurePage()
{
    if (m_pPage)
        return true;
    // The page is made lazily with m_pHome as parent, so the page and its timer are deleted
    // together with the home.
    m_pPage = local::LocalSignOnModule::Beside().CreatePage(m_pHome);
    if (!m_pPage)
        return false;
    m_pLife = new QTimer(m_pHome);
    m_pLife->setSingleShot(true);
    m_pLife->setInterval(static_cast<int>(local::kSignOnFieldsLifeMs));
    // The slot runs on the page's thread, because its context object m_pHome lives there.
    QObject::connect(m_pLife, &QTimer::timeout, m_pHome, [this] {
        m_pPage->Withdraw();
        m_pPage->Close();
        ZV_LOG(8, "RemoteSignOnPage", "Sign-on page closed: its ticket's time is up.");
    });
    return true;
}

QString RemoteSignOnPage::Serve(const QUrlQuery& fields, QString* error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_pThread) {
        m_pThread = new QThread;
        m_pThread->setObjectName(QStringLiteral("RemoteSignOnPage"));
        m_pHome = new QObject;
        m_pHome->moveToThread(m_pThread);
        m_pThread->start();
    }
    QString url;
    // The call blocks, so the references captured to fields, url and error stay valid until the
    // lambda has run on the page's thread.
    QMetaObject::invokeMethod(
        m_pHome,
        [this, &fields, &url, error] {
            if (!EnsurePage()) {
                *error = QStringLiteral("the sign-on page module can not be loaded");
                return;
            }
            // Withdrawing first means the new fields replace any still on offer.
            m_pPage->Withdraw();
            if (!m_pPage->Open()) {
                *error = QStringLiteral("the sign-on page can not listen on the loopback address");
                return;
            }
            QUrl page = m_pPage->PageUrl();
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("code"), m_pPage->Offer(fields));
            page.setQuery(query);
            // Each page served restarts the life of its offer.
            m_pLife->start();
            url = page.toString(QUrl::FullyEncoded);
        },
        Qt::BlockingQueuedConnection);
    // The ticket is kept only for a page actually served, so that CloseFor can match it later.
    m_strTicket = url.isEmpty() ? QString() : fields.queryItemValue(QStringLiteral("ticket"), QUrl::FullyDecoded);
    if (url.isEmpty())
        ZV_LOG(4, "RemoteSignOnPage", "No sign-on page served: {}.", *error);
    else
        ZV_LOG(8, "RemoteSignOnPage", "Sign-on page served on this machine's loopback address.");
    return url;
}

void RemoteSignOnPage::Close(const char* why)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CloseLocked(why);
}

void RemoteSignOnPage::CloseFor(const QString& ticket)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An empty ticket never matches, even when none is kept.
    if (!ticket.isEmpty() && ticket == m_strTicket)
        CloseLocked("its ticket went back to the account service");
}

void RemoteSignOnPage::CloseLocked(const char* why)
{
    // The ticket is forgotten even when nothing is listening.
    m_strTicket.clear();
    if (!m_pThread)
        return;
    bool closed = false;
    QMetaObject::invokeMethod(
        m_pHome,
        [this, &closed] {
            if (!m_pPage || !m_pPage->IsListening())
                return;
            m_pLife->stop();
            m_pPage->Withdraw();
            m_pPage->Close();
            closed = true;
        },
        Qt::BlockingQueuedConnection);
    // This is logged only when a listening page was actually closed.
    if (closed)
        ZV_LOG(8, "RemoteSignOnPage", "Sign-on page closed: {}.", why);
}

} // namespace vorn
