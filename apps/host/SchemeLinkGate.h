#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

// Holds the scheme links that come before the plugin can act on them: at start-up the local account service
// answers only after the window's first paint, and until the plugin has its answer on the privacy agreement it
// would refuse a link. Links wait in the order they came and go on once the gate opens; later ones go at once.
class SchemeLinkGate : public QObject
{
    Q_OBJECT
public:
    explicit SchemeLinkGate(QObject* parent = nullptr);

    // Hands `link` on through SchemeLinks::Deliver, now when open, else once open.
    void Deliver(const QUrl& link, const QString& source);
    // The links that waited go on from the event loop (never inside the caller, which may be a signal the
    // plugin is still handling); `why` is logged when any waited. Only the first call counts.
    void Open(const QString& why);
    bool IsOpen() const { return m_bOpen; }

private:
    void DeliverWaiting();

    bool m_bOpen = false;
    QList<QPair<QUrl, QString>> m_waiting;
};
