#pragma once

#include "ui_base/style/ColorTokens.h"

#include <QHash>
#include <QObject>

class QWidget;

// The look the client shows now, light or dark. Changing it recolours the palette, the default sheet and
// every sheet set through ApplySheet at once.
class ColorScheme : public QObject
{
    Q_OBJECT
public:
    static ColorScheme* Instance();

    ColorTokens::Scheme Current() const { return m_scheme; }
    bool IsDark() const { return m_scheme == ColorTokens::Dark; }
    void Set(ColorTokens::Scheme scheme);
    // The colour of `name` in the current look.
    static QColor Color(const char* name);
    // Sets the sheet at `resourcePath`, written with colour names, on `widget`, and again whenever the
    // look changes. False when the sheet cannot be read.
    bool ApplySheet(QWidget* widget, const QString& resourcePath);
    // The sheet at `resourcePath` with the current colours; read from the file once.
    QString SheetText(const QString& resourcePath);

signals:
    void SignalChanged(ColorTokens::Scheme scheme);

private:
    ColorScheme() = default;

    ColorTokens::Scheme m_scheme = ColorTokens::Light;
    QHash<QString, QString> m_rawSheets;
    QHash<QString, QString> m_resolved[2];
};
