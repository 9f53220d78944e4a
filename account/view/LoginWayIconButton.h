#pragma once

#include <QFrame>
#include <QString>

class zvLabel;
class zvPushButton;

// One entry of the login-way row: a round icon button ("UpButton") over its caption ("BottomTextLbl"). The
// object name is the login way's name, so the style sheet gives each way its icon.
class LoginWayIconButton : public QFrame
{
    Q_OBJECT
public:
    explicit LoginWayIconButton(QWidget* parent = nullptr, const QString& wayName = QString());

    void SetText(QString strText);
    QString Text() const;
    zvPushButton* UpButton() const { return m_pUpButton; }
    zvLabel* BottomTextLabel() const { return m_pBottomTextLbl; }

signals:
    void SignalBtnClick();

private:
    zvPushButton* m_pUpButton = nullptr;
    zvLabel* m_pBottomTextLbl = nullptr;
};
