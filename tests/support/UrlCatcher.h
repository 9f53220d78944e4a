#pragma once

// Catches http and https links while it lives so that none reaches the system browser.

#include <QList>
#include <QObject>
#include <QUrl>

namespace testsupport {

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    UrlCatcher();
    ~UrlCatcher() override;

    QList<QUrl> Urls() const { return m_urls; }
    void Clear() { m_urls.clear(); }

private slots:
    void OpenUrl(const QUrl& url) { m_urls << url; }

private:
    QList<QUrl> m_urls;
};

} // namespace testsupport
