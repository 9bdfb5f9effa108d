#ifndef TELLBOX_BUNDLEDATA_H
#define TELLBOX_BUNDLEDATA_H

// The add-on's two resource bundles, compiled in as binary resource data.
// The add-on registers them itself with QResource::registerResource, in
// its own order at load time, and unregisters them at unload; nothing here
// registers anything on its own.
namespace BundleData {
const unsigned char *tellbox();
const unsigned char *donateMoney();
}

#endif // TELLBOX_BUNDLEDATA_H
