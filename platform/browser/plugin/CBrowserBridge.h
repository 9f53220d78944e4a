#pragma once

#include <QObject>
#include <QString>

// The object a page sees as "corvane" on its web channel. Its members are the page's API, hence the
// lower-case names; nothing here decides whether a message is trusted (CBrowserView does).
class CBrowserBridge : public QObject
{
    Q_OBJECT
public:
    explicit CBrowserBridge(QObject* parent = nullptr);

    // Called by the page.
    Q_INVOKABLE void postMessage(const QString& text);

signals:
    // Heard by the page: a text from the client.
    void signalMessage(const QString& text);
    // The page's text, for the owning view.
    void SignalPagePosted(const QString& text);
};
