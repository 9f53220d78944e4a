#pragma once

#include "ui_base/widget/zvCheckBox.h"

// The stay-signed-in box; its check state mirrors the login engine's auto-login flag.
class AutoLoginCheckBox : public zvCheckBox
{
    Q_OBJECT
public:
    explicit AutoLoginCheckBox(QWidget* parent = nullptr);

public slots:
    void SlotAutoLoginClicked();
    void SlotOnAutoLoginStateChanged();
};
