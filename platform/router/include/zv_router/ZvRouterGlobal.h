/*
 * Exports the router's symbols when building the library, imports them otherwise.
 */
#pragma once

#include <QtGlobal>

#if defined(ZVROUTER_LIBRARY)
#define ZVROUTER_EXPORT Q_DECL_EXPORT
#else
#define ZVROUTER_EXPORT Q_DECL_IMPORT
#endif
