#pragma once

// Waiting for the event loop in tests.

#include "ui_base/async/CWerrCallRetBase.h"

#include <QCoreApplication>
#include <QEvent>
#include <QtTest>

namespace testsupport {

// Lets queued calls and deleteLater run once.
inline void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Every SDK answer given so far has reached its slot (call objects delete themselves after delivery).
inline void WaitIdle()
{
    QTRY_COMPARE(CWerrCallRetBase::LiveCount(), 0);
}

} // namespace testsupport
