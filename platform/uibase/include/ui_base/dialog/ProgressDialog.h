#pragma once

#include "ui_base/dialog/CommonWindow.h"

class BusyIndicator;
class zvLabel;
class zvPushButton;

// Small busy window: a spinning indicator, a text below it ("account.Signing In") and an optional cancel
// button ("Light"). Cancel emits Cancel and closes the window.
class ProgressDialog : public CommonWindow
{
    Q_OBJECT
public:
    explicit ProgressDialog(QWidget* parent = nullptr);

    void SetText(const QString& textOrKey);
    QString Text() const;
    void SetCancelBtnVisible(bool bVisible);
    BusyIndicator* Indicator() const { return m_pIndicator; }
    zvPushButton* CancelButton() const { return m_pCancelBtn; }

signals:
    void Cancel();

private:
    BusyIndicator* m_pIndicator = nullptr;
    zvLabel* m_pTextLbl = nullptr;
    zvPushButton* m_pCancelBtn = nullptr;
};
