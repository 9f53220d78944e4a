#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zv_router {
namespace meeting {

// The meeting plugin's join and share-screen dialog as the client shows it without the meeting plugin:
// a meeting number (and, for a join, the password) and one button that starts the meeting window.
// At most one is open; closing it without starting ends the pre-meeting state.
class PreMeetingDialog : public QDialog
{
    Q_OBJECT
public:
    static PreMeetingDialog* Open(int page);
    static PreMeetingDialog* Current();

    int Page() const { return m_nPage; }
    // Fills the fields; the password stays in its masked field.
    void Fill(const QString& number, const QString& password);
    QString Number() const;

private:
    PreMeetingDialog(int page, QWidget* parent);
    void Start();
    void Retranslate();
    void changeEvent(QEvent* event) override;
    void done(int result) override;

    int m_nPage = 1;
    QLabel* m_pTitle = nullptr;
    QLabel* m_pNumberLabel = nullptr;
    QLineEdit* m_pNumber = nullptr;
    QLabel* m_pPasswordLabel = nullptr;
    QLineEdit* m_pPassword = nullptr;
    QPushButton* m_pStart = nullptr;
    QPushButton* m_pCancel = nullptr;
};

} // namespace meeting
} // namespace zv_router
