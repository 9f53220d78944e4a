#pragma once

// Finding what a case has shown.

#include "ui_base/modal/ModalPopMgr.h"

#include <QApplication>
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

} // namespace testsupport
