#include <vcore/vrtproduct.h>

namespace {

struct ProductState
{
    int versionId = 0;
    // Until an edition lists its features, it offers all of them.
    bool restricted = false;
    QStringList features;
};

ProductState &state()
{
    static ProductState product;
    return product;
}

} // namespace

namespace vrt {
namespace product {

int versionID()
{
    return state().versionId;
}

void setVersionID(int id)
{
    state().versionId = id;
}

bool isSupported(const QString &feature)
{
    const ProductState &product = state();
    return !product.restricted || product.features.contains(feature);
}

void setSupportedFeatures(const QStringList &features)
{
    state().restricted = true;
    state().features = features;
}

} // namespace product
} // namespace vrt
