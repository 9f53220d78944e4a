// Qt's headers, precompiled once per target when CORVANE_PCH is on (see CorvaneHelpers.cmake).
// Only Qt's own headers belong here: a change to a project header must never invalidate it.
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
