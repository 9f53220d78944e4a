#pragma once

#include <QString>
#include <QUrlQuery>

#include <mutex>

class QObject;
class QThread;
class QTimer;

namespace vorn {
namespace local {
class LocalSignOnPage;
}

// The sign-on page of a remote client, served on this machine's loopback address to its browser: the service
// answers GetSsoUrl with the page's fields (the ticket among them), and this serves them with the same page
// module as the embedded service. The page is a QObject with sockets and lives on a thread of its own with an
// event loop, started with the first page: the backend's calls complete on gRPC's threads and may come from
// the GUI thread too, which a test or the engine may keep busy. Thread-safe.
class RemoteSignOnPage
{
public:
    RemoteSignOnPage();
    ~RemoteSignOnPage();
    RemoteSignOnPage(const RemoteSignOnPage&) = delete;
    RemoteSignOnPage& operator=(const RemoteSignOnPage&) = delete;

    // Offers `fields` on a listening page, in place of any offered before, for as long as a ticket lives, and
    // answers the page's address with its one-time code; empty, with the reason in `error`, when no page can
    // be served.
    QString Serve(const QUrlQuery& fields, QString* error);
    // Withdraws what was offered and stops listening.
    void Close(const char* why);
    // Closes the page if it offers `ticket`: the ticket came back to the service, which spent it.
    void CloseFor(const QString& ticket);

private:
    // On the page's thread: the page made when first asked for.
    bool EnsurePage();
    // Under m_mutex.
    void CloseLocked(const char* why);

    std::mutex m_mutex;             // one caller at a time
    QThread* m_pThread = nullptr;
    QObject* m_pHome = nullptr;     // on m_pThread; parent of the page and its timer
    local::LocalSignOnPage* m_pPage = nullptr;
    QTimer* m_pLife = nullptr;
    QString m_strTicket;            // of the fields offered; in memory only, as the page holds it
};

} // namespace vorn
