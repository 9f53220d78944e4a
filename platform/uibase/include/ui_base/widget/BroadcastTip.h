#pragma once

#include <QFrame>
#include <QString>
#include <QUrl>

class QLabel;
class zvLabel;
class zvPushButton;

// A notice banner: an icon, a wrapped text, an optional "View details" link and a close button.
// Closing only emits CloseTip: the owner decides whether the banner goes away and whether it returns.
class BroadcastTip : public QFrame
{
    Q_OBJECT
public:
    explicit BroadcastTip(QWidget* parent = nullptr, const QString& name = QStringLiteral("BroadcastTip"));

    void SetTipText(const QString& textOrKey);
    QString TipText() const;
    // The link shows only for an http or https address; anything else is dropped with a log line.
    void SetOpenUrl(const QString& url);
    QUrl OpenUrl() const { return m_url; }
    // When on (the default) the link opens in the system browser; otherwise only SignalOpenUrl is emitted.
    void SetOpenUrlByDesktop(bool bOpen) { m_bOpenByDesktop = bOpen; }

    zvPushButton* LinkButton() const { return m_pLinkBtn; }
    zvPushButton* CloseButton() const { return m_pCloseBtn; }

signals:
    void CloseTip();
    void SignalOpenUrl(const QUrl& url);

private:
    void OnLinkClicked();

    QLabel* m_pIconLbl = nullptr;
    zvLabel* m_pTextLbl = nullptr;
    zvPushButton* m_pLinkBtn = nullptr;
    zvPushButton* m_pCloseBtn = nullptr;
    QUrl m_url;
    bool m_bOpenByDesktop = true;
};
