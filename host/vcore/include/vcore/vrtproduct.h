#ifndef VCORE_VRTPRODUCT_H
#define VCORE_VRTPRODUCT_H

#include <vcore/vcoreglobal.h>

#include <QStringList>

namespace vrt {
namespace product {

// The product edition; 1 is the edition without the built-in browser.
VCORE_EXPORT int versionID();
VCORE_EXPORT void setVersionID(int id);

// Whether the edition offers a feature ("DonateMoney", ...).
VCORE_EXPORT bool isSupported(const QString &feature);
VCORE_EXPORT void setSupportedFeatures(const QStringList &features);

} // namespace product
} // namespace vrt

#endif
