// Qt's headers, precompiled once per target when CORVANE_PCH is on (see CorvaneHelpers.cmake): the modules
// the target links, as Qt's CMake files announce them. Only Qt's own headers belong here, so that a change
// to a project header never invalidates it.
#include <QtCore>
#ifdef QT_GUI_LIB
#include <QtGui>
#endif
#ifdef QT_WIDGETS_LIB
#include <QtWidgets>
#endif
