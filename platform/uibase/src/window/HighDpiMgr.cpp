/*
 * Keeps a table, shared by the whole process, from each registered widget to its class name,
 * together with one scale factor. Registering a widget with a fixed, non-empty size for the first
 * time scales that size by the factor. Entries are removed when their widget is destroyed. A new
 * factor affects only widgets registered after it is set and later calls to Scaled.
 */
#include "ui_base/window/HighDpiMgr.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QtMath>

namespace {

struct Registry
{
    QHash<const QWidget*, QString> names;
    qreal factor = 1.0;
};

Registry& State()
{
    static Registry registry;
    return registry;
}

} // namespace

void HighDpiMgr::Register(QWidget* widget, const char* className)
{
    if (!widget)
        return;
    Registry& state = State();
    const bool known = state.names.contains(widget);
    // A repeated registration overwrites the name, so the name from the last call is kept. A null
    // class name is stored as an empty string.
    state.names.insert(widget, QString::fromUtf8(className ? className : ""));
    if (!known) {
        // Removing the entry when the widget is destroyed stops a new widget at the same address
        // from looking registered.
        QObject::connect(widget, &QObject::destroyed, [widget]() { State().names.remove(widget); });
        // Only the first registration scales: subclasses register again under their own name.
        if (!qFuzzyCompare(state.factor, 1.0) && widget->minimumSize() == widget->maximumSize()
            && !widget->minimumSize().isEmpty()) {
            // For example, a fixed size of 100×40 at factor 1.5 becomes 150×60.
            widget->setFixedSize(widget->minimumSize() * state.factor);
        }
    }
}

bool HighDpiMgr::IsRegistered(const QWidget* widget)
{
    return State().names.contains(widget);
}

QString HighDpiMgr::RegisteredName(const QWidget* widget)
{
    return State().names.value(widget);
}

int HighDpiMgr::RegisteredCount()
{
    return State().names.size();
}

void HighDpiMgr::SetScaleFactor(qreal factor)
{
    // Zero, negative, NaN and infinite factors are refused, and the current factor is kept.
    if (factor <= 0.0 || !qIsFinite(factor)) {
        ZV_LOG(4, "HighDpiMgr", "Ignored scale factor {}.", factor);
        return;
    }
    State().factor = factor;
}

qreal HighDpiMgr::ScaleFactor()
{
    return State().factor;
}

int HighDpiMgr::Scaled(int px)
{
    // For example, 7 pixels at factor 1.5 give 10.5, which rounds to 11.
    return qRound(px * State().factor);
}
