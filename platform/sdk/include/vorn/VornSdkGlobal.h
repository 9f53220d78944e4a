/*
 * Marks SDK symbols exported while the library is built and imported by its users.
 */
#pragma once

#include <QtGlobal>

#if defined(VORNSDK_LIBRARY)
#define VORNSDK_EXPORT Q_DECL_EXPORT
#else
#define VORNSDK_EXPORT Q_DECL_IMPORT
#endif
