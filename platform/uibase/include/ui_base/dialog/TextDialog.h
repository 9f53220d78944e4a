#pragma once

#include "ui_base/dialog/MessageDialog.h"

#include <QVariant>

class zvLabel;
class zvPushButton;

// Prompt with a title, a body text and up to two buttons: cancel ("Light", "ui_base.Cancel") and confirm
// ("Dark", "ui_base.OK"). Each button emits its signal once and, when asked at construction, then closes
// the dialog; the title bar's close button and Escape count as cancel.
class TextDialog : public MessageDialog
{
    Q_OBJECT
public:
    explicit TextDialog(QWidget* parent = nullptr, Qt::WindowModality modality = Qt::ApplicationModal,
                        const QString& name = QString(), bool bShowConfirm = true, bool bShowCancel = true,
                        const QVariant& userData = QVariant(), bool bCloseOnButton = true, bool bRichText = false,
                        bool bStayOnTop = false, bool bSelectableText = false);

    // Minimise/maximise/close box of the title bar.
    void SetCtrlBtnVisible(bool bVisible);
    void SetText(const QString& textOrKey, const QStringList& args = {});
    QString Text() const;
    void SetConfirmText(const QString& textOrKey);
    void SetCancelText(const QString& textOrKey);
    void SetConfirmBtnVisible(bool bVisible);
    void SetCancelBtnVisible(bool bVisible);
    zvPushButton* ConfirmButton() const { return m_pConfirmBtn; }
    zvPushButton* CancelButton() const { return m_pCancelBtn; }
    zvLabel* ContentLabel() const { return m_pTextLbl; }
    QVariant UserData() const { return m_userData; }

signals:
    void Confirm();
    void Cancel();

public slots:
    void reject() override;

protected:
    // Escape answers like the cancel button while it is offered.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void RetranslateUi() override;

private:
    void Answer(bool bConfirm);

    zvLabel* m_pTextLbl = nullptr;
    zvPushButton* m_pConfirmBtn = nullptr;
    zvPushButton* m_pCancelBtn = nullptr;
    TranslatableText m_text;
    QVariant m_userData;
    bool m_bCloseOnButton;
    bool m_bAnswered = false;
};
