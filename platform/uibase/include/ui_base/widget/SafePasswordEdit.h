#pragma once

#include "ui_base/widget/PasswordEdit.h"

// Password field for credentials: no context menu, no dragging text in or out, no copy even while shown.
// The name tells which screen owns it ("MSG_SAFE_PASSWORD_EDITOR_LOGIN_EMAIL").
class SafePasswordEdit : public PasswordEdit
{
    Q_OBJECT
public:
    explicit SafePasswordEdit(const QString& name, QWidget* parent = nullptr);

    QString EditorName() const { return m_strEditorName; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString m_strEditorName;
};
