#ifndef VCORE_VCOREACCESSIBLEFACTORY_H
#define VCORE_VCOREACCESSIBLEFACTORY_H

class QObject;

// What assistive technology sees of the host widgets that paint their own
// parts: the document tab bar (its tabs, and the search widget it carries),
// the menus (their rows), the popups, and the application (its popups).
class VCoreAccessibleFactory
{
public:
    // Installs the factory once; it stays for the life of the process, as
    // the host library does. The library does it as the application object
    // is made.
    static void install();

    // Makes the object's interface now, under an id that no object has had
    // before. Qt hands the id of the interface it made last out again once
    // that object is gone, and AT-SPI readers keep what they learnt of an
    // id for good: a popup that took over a dead panel's id would be read
    // as that panel. Call it from the object's constructor, before anything
    // asks for its interface.
    static void registerUnderNewId(QObject *object);
};

#endif
