/*
 * A password field with dragging, dropping and its context menu switched off, whose given name is
 * also set as the editorName property.
 */
#include "ui_base/widget/SafePasswordEdit.h"

#include <QContextMenuEvent>

SafePasswordEdit::SafePasswordEdit(const QString& name, QWidget* parent)
    : PasswordEdit(parent), m_strEditorName(name)
{
    setDragEnabled(false);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setProperty("editorName", name);
}

void SafePasswordEdit::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}
