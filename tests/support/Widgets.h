#pragma once

// Finding what a case has shown.

#include "ui_base/modal/ModalPopMgr.h"
#include "ui_base/widget/DropDownEditBase.h"
#include "ui_base/widget/LineEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace testsupport {

// Visible widgets with this object name (a window shown twice counts twice).
inline int CountVisible(const QString& objectName)
{
    int count = 0;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        if (widget->objectName() == objectName && widget->isVisible())
            ++count;
    }
    return count;
}

// The first visible widget of type T with this object name (any name when empty) below `root`, or null.
template <class T>
T* FirstVisible(QWidget* root, const QString& objectName = QString())
{
    if (!root)
        return nullptr;
    for (T* widget : root->findChildren<T*>(objectName)) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

inline QWidget* PopWidget(const char* popId)
{
    return modModalPop_GetPopWidget(0, QString::fromLatin1(popId));
}

// Clicks into a field (the edit of a drop-down box), selects what it holds and types over it, as a person does;
// true once the field holds the text (or hides it).
inline bool Fill(QWidget* field, const QString& text)
{
    if (auto* box = qobject_cast<DropDownEditBase*>(field))
        field = box->Editor();
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (!edit || !edit->isVisible())
        return false;
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QCoreApplication::processEvents();
    return edit->text() == text || edit->echoMode() != QLineEdit::Normal;
}

// Clicks the button once it is shown and enabled (up to 5 s); false when it never is.
inline bool Press(QAbstractButton* button)
{
    if (!button || !QTest::qWaitFor([button]() { return button->isVisible() && button->isEnabled(); }, 5000))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

} // namespace testsupport
