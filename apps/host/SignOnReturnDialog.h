#pragma once

#include <QDialog>
#include <QUrl>

class zvLabel;
class zvLineEdit;
class zvPushButton;

// Shown beside the browser's sign-on page when the desktop has no handler for "corvane:" links: the
// page's address to copy into any browser, and a field for the link the page hands back.
class SignOnReturnDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SignOnReturnDialog(const QUrl& page, QWidget* parent = nullptr);

    // Opens the sign-on page through the desktop and, when no scheme handler is registered or the page
    // did not open, offers this window; the pasted link then takes the same road as every other link.
    // Installed as the host's URL opener by the client.
    static bool OpenUrl(const QString& tag, const QUrl& url, QWidget* parent);

signals:
    void SignalReturnLink(const QUrl& link);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();
    void OnLinkEdited();
    void Continue();

    QUrl m_page;
    zvLabel* m_pTitle = nullptr;
    zvLabel* m_pIntro = nullptr;
    zvLineEdit* m_pPageEdit = nullptr;
    zvPushButton* m_pCopyBtn = nullptr;
    zvLabel* m_pReturnLabel = nullptr;
    zvLineEdit* m_pReturnEdit = nullptr;
    zvLabel* m_pReturnError = nullptr;
    zvPushButton* m_pCancelBtn = nullptr;
    zvPushButton* m_pContinueBtn = nullptr;
};
