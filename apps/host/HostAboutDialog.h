#pragma once

#include <QDialog>

class QPushButton;

// The client's About box: the About panel and a Close button.
class HostAboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HostAboutDialog(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();

    QPushButton* m_pClose = nullptr;
};
