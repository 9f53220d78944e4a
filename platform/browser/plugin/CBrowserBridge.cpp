/*
 * Relays every page call unchanged to the owning view as a signal.
 */
#include "CBrowserBridge.h"

CBrowserBridge::CBrowserBridge(QObject* parent) : QObject(parent) {}

void CBrowserBridge::postMessage(const QString& text)
{
    emit SignalPagePosted(text);
}
