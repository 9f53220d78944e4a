/*
 * Keeps the current light or dark scheme, resolves colour tokens in style sheets for it, and
 * reapplies styling when it changes. Set updates the application palette and default sheet and
 * emits SignalChanged. ApplySheet has each styled widget listen to that signal, so the widget's
 * sheet is resolved again for the new scheme.
 */
#include "ui_base/style/ColorScheme.h"

#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/style/DefaultStyleSheet.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QWidget>

namespace {
const char* const kTag = "ColorScheme";
}

ColorScheme* ColorScheme::Instance()
{
    static ColorScheme* s_instance = new ColorScheme;
    return s_instance;
}

void ColorScheme::Set(ColorTokens::Scheme scheme)
{
    // Setting the scheme already in use does nothing, not even the signal.
    if (scheme == m_scheme)
        return;
    m_scheme = scheme;
    ZV_LOG(8, kTag, "Look changes to {}.", scheme == ColorTokens::Dark ? "dark" : "light");
    // The palette and sheets are touched only under a QApplication; the signal is sent either way.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setPalette(ColorTokens::Palette(scheme));
        DefaultStyleSheet::Reapply(*app);
    }
    emit SignalChanged(scheme);
}

QColor ColorScheme::Color(const char* name)
{
    return ColorTokens::Color(QLatin1String(name), Instance()->m_scheme);
}

QString ColorScheme::SheetText(const QString& resourcePath)
{
    // Two caches: raw file text by path, and resolved text per scheme and path, so each sheet is
    // read once and resolved once per scheme. An unreadable file is not cached and is tried again
    // next time.
    QHash<QString, QString>& resolved = m_resolved[m_scheme];
    const auto done = resolved.constFind(resourcePath);
    if (done != resolved.constEnd())
        return *done;
    auto raw = m_rawSheets.constFind(resourcePath);
    if (raw == m_rawSheets.constEnd()) {
        QFile file(resourcePath);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            ZV_LOG(4, kTag, "Style sheet {} unreadable.", resourcePath);
            return QString();
        }
        raw = m_rawSheets.insert(resourcePath, QString::fromUtf8(file.readAll()));
    }
    QStringList unknown;
    const QString text = ColorTokens::Resolve(*raw, m_scheme, &unknown);
    if (!unknown.isEmpty())
        ZV_LOG(4, kTag, "Style sheet {} names unknown colours: {}.", resourcePath, unknown.join(QStringLiteral(", ")));
    resolved.insert(resourcePath, text);
    return text;
}

bool ColorScheme::ApplySheet(QWidget* widget, const QString& resourcePath)
{
    const QString text = SheetText(resourcePath);
    // An empty result, from an unreadable or empty file, leaves the widget as it is and adds no
    // listener; the listener's context is the widget, so it goes when the widget is deleted.
    if (text.isEmpty())
        return false;
    widget->setStyleSheet(text);
    connect(this, &ColorScheme::SignalChanged, widget, [this, widget, resourcePath]() {
        widget->setStyleSheet(SheetText(resourcePath));
    });
    return true;
}
