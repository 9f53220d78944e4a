/*
 * Uses the export macro when building the browser base library, and the import macro for code that
 * uses it.
 */
#pragma once

#include <QtGlobal>

#if defined(ZVBROWSERBASE_LIBRARY)
#define ZVBROWSERBASE_EXPORT Q_DECL_EXPORT
#else
#define ZVBROWSERBASE_EXPORT Q_DECL_IMPORT
#endif
