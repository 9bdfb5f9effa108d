/*
 * Exports VCORE_EXPORT symbols when building the library, imports them elsewhere.
 */
#ifndef VCORE_VCOREGLOBAL_H
#define VCORE_VCOREGLOBAL_H

#include <QtCore/qglobal.h>

#if defined(VCORE_LIBRARY)
#  define VCORE_EXPORT Q_DECL_EXPORT
#else
#  define VCORE_EXPORT Q_DECL_IMPORT
#endif

#endif
