#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zv_router {
namespace feedback {

// The feedback form: what happened, sent with the client's log. Without the feedback service the text is
// kept in the log folder ("feedback-<time>.txt") and the user is thanked.
class FeedbackDialog : public QDialog
{
    Q_OBJECT
public:
    static FeedbackDialog* Open();
    static FeedbackDialog* Current();
    // Where the last feedback was kept; empty before one was sent.
    QString SavedFile() const { return m_strSavedFile; }
    void SetText(const QString& text);
    void Send();

private:
    explicit FeedbackDialog(QWidget* parent);
    void Retranslate();
    void changeEvent(QEvent* event) override;

    QLabel* m_pHint = nullptr;
    QPlainTextEdit* m_pText = nullptr;
    QLabel* m_pResult = nullptr;
    QPushButton* m_pSend = nullptr;
    QPushButton* m_pClose = nullptr;
    QString m_strSavedFile;
};

} // namespace feedback
} // namespace zv_router
