#ifndef VCORE_VDPISCALE_H
#define VCORE_VDPISCALE_H

#include <vcore/vcoreglobal.h>

// Scaling of lengths given at the base screen density (96 dpi) to the
// current screen. Callers truncate the result toward zero, each length on
// its own. The factor is process-wide; the sample host sets it from
// --scale and tests set it directly.
VCORE_EXPORT double dpiScaled(double value);
VCORE_EXPORT double dpiScaleFactor();
VCORE_EXPORT void setDpiScaleFactor(double factor);

// A scaled length in whole pixels, truncated toward zero.
inline int dpiScaledLength(double value)
{
    return static_cast<int>(dpiScaled(value));
}

#endif
