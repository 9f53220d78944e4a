#pragma once

#include <QFrame>

// Common base of the login-way pages shown in the cloud login widget's stack. The login-way row calls
// OnPageActivated when the page comes to the front and OnPageDeactivated before another way replaces it;
// the two slots follow the login engine. FocusFirstField is the page's one rule for the field that takes
// the keyboard, whether its way was chosen or the login widget came back to it.
class LoginPageBase : public QFrame
{
    Q_OBJECT
public:
    explicit LoginPageBase(QWidget* parent = nullptr);

    virtual void OnPageActivated();
    virtual void OnPageDeactivated();
    // Default: the first empty field, else the first field.
    virtual void FocusFirstField();
    // A page shown while the window is still being built waits for the window, so that it is polished and
    // laid out once, at its real size.
    void setVisible(bool visible) override;
    // The user has typed into the page, or chosen something in it, since it was made or the last sign-in: a
    // history reload then keeps the page in front and the keyboard where it is.
    virtual bool HasUserInput() const;

public slots:
    virtual void SlotOnDispatcherHostChanged();
    virtual void SlotRefreshHistoryRecord();
};
