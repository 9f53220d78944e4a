#include "ui_base/style/DefaultStyleSheet.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QApplication>
#include <QFile>

namespace {
const char* const kSheetPath = ":/ui_base/ui_base.qss";
const char* const kMarker = "/* zvuibase default sheet */";
}

QString DefaultStyleSheet::Text()
{
    QFile file(QString::fromLatin1(kSheetPath));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ZV_LOG(4, "DefaultStyleSheet", "Default style sheet {} unreadable.", kSheetPath);
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

bool DefaultStyleSheet::Apply(QApplication& app)
{
    const QString current = app.styleSheet();
    if (current.contains(QLatin1String(kMarker)))
        return true;
    const QString sheet = Text();
    if (sheet.isEmpty())
        return false;
    app.setStyleSheet(QLatin1String(kMarker) + QLatin1Char('\n') + sheet + QLatin1Char('\n') + current);
    return true;
}

bool ApplyDefaultStyleSheet(QApplication& app)
{
    return DefaultStyleSheet::Apply(app);
}
