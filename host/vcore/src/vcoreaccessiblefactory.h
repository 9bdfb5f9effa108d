#ifndef VCORE_VCOREACCESSIBLEFACTORY_H
#define VCORE_VCOREACCESSIBLEFACTORY_H

// What assistive technology sees of the host widgets that paint their own
// parts: the document tab bar (its tabs, and the search widget it carries)
// and the menus (their rows).
class VCoreAccessibleFactory
{
public:
    // Installs the factory once; it stays for the life of the process, as
    // the host library does.
    static void install();
};

#endif
