#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

// Bookkeeping of windows for the host's DPI handling. Qt already scales logical pixels on high-DPI screens;
// the host may add a factor of its own (e.g. a user zoom), which is applied to the fixed sizes of registered
// widgets and to the named spacings of the library's layouts. A factor of 1.0 changes nothing.
class HighDpiMgr
{
public:
    // Records the widget under its class name (a later call replaces the name). With a factor other than
    // 1.0 the widget's fixed size, if it has one, is scaled.
    static void Register(QWidget* widget, const char* className);
    static bool IsRegistered(const QWidget* widget);
    static QString RegisteredName(const QWidget* widget);
    static int RegisteredCount();

    static void SetScaleFactor(qreal factor);
    static qreal ScaleFactor();
    static int Scaled(int px);
};
