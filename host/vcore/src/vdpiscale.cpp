#include <vcore/vdpiscale.h>

#include <cmath>

namespace {
double s_factor = 1.0;
}

double dpiScaled(double value)
{
    return value * s_factor;
}

double dpiScaleFactor()
{
    return s_factor;
}

void setDpiScaleFactor(double factor)
{
    // A zero or negative factor would collapse every layout; keep the old one.
    if (std::isfinite(factor) && factor > 0.0)
        s_factor = factor;
}
