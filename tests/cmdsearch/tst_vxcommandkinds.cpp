/*
 * Checks that the kinds VxCommandKinds finds for an object agree with what separate qobject_casts
 * find, as a set of bits of which one object may have several. Factories make one command per row,
 * castKinds() gives the reference answer, and both are held against the bits written in the row. A
 * second class tree with its own table of kinds tests the lookup apart from the host's classes.
 * Last, the cache is compared with the uncached lookup over a long, repeatable sequence of
 * objects.
 */
#include "testmain.h"

#include "cmdsearch/vxcommandkinds.h"

#include <vcore/vabstractlistcommand.h>
#include <vcore/vapicommand.h>
#include <vcore/vgallerycommand.h>
#include <vcore/vlistcommand.h>
#include <vcore/vproxycommand.h>
#include <vcore/vtriggercommand.h>
#include <vcore/vxcomboboxcommand.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Host classes of their own, each on top of one of the kinds; the gallery
// is of two kinds, since every gallery is a list.
class HostTrigger : public VTriggerCommand
{
    Q_OBJECT
public:
    using VTriggerCommand::VTriggerCommand;
};

// Q_OBJECT gives the class a meta-object of its own, so its kinds have to be found through its
// base classes.
class HostGallery : public VGalleryCommand
{
    Q_OBJECT
public:
    using VGalleryCommand::VGalleryCommand;
};

// Another host's class tree, where one kind derives from another: its
// combo box is a list, and its split button a combo box.
class OtherCommand : public QObject
{
    Q_OBJECT
};

class OtherList : public OtherCommand
{
    Q_OBJECT
};

class OtherComboBox : public OtherList
{
    Q_OBJECT
};

class OtherSplitButton : public OtherComboBox
{
    Q_OBJECT
};

class OtherTrigger : public OtherCommand
{
    Q_OBJECT
};

using Factory = std::function<QObject *(QObject *host)>;

template <typename T>
Factory make()
{
    // The host is passed twice, as host and as Qt parent, so the command is deleted together with
    // the host.
    return [](QObject *host) -> QObject * { return new T(host, host); };
}

// What independent casts say of object, one cast per kind.
unsigned castKinds(QObject *object)
{
    // There is no else between the casts: a gallery passes two of them and gets List | Gallery.
    unsigned kinds = 0;
    if (qobject_cast<VTriggerCommand *>(object))
        kinds |= VxCommandKinds::Trigger;
    if (qobject_cast<VxComboBoxCommand *>(object))
        kinds |= VxCommandKinds::ComboBox;
    if (qobject_cast<VProxyCommand *>(object))
        kinds |= VxCommandKinds::Proxy;
    if (qobject_cast<VAbstractListCommand *>(object))
        kinds |= VxCommandKinds::List;
    if (qobject_cast<VGalleryCommand *>(object))
        kinds |= VxCommandKinds::Gallery;
    return kinds;
}

} // namespace

Q_DECLARE_METATYPE(Factory)

class tst_VxCommandKinds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hostClasses_data();
    void hostClasses();
    void anyClassTree_data();
    void anyClassTree();
    void nullObject();
    void cacheAnswersAsTheWalk();
};

void tst_VxCommandKinds::hostClasses_data()
{
    QTest::addColumn<Factory>("factory");
    QTest::addColumn<unsigned>("kinds");

    QTest::newRow("plain command") << make<VCommand>() << 0u;
    QTest::newRow("trigger base") << make<VApiCommand>() << 0u;
    // QTest checks the type of a value against its column, so enum values are turned into unsigned
    // first.
    QTest::newRow("trigger") << make<VTriggerCommand>() << unsigned(VxCommandKinds::Trigger);
    QTest::newRow("host trigger") << make<HostTrigger>() << unsigned(VxCommandKinds::Trigger);
    QTest::newRow("combo box") << make<VxComboBoxCommand>() << unsigned(VxCommandKinds::ComboBox);
    QTest::newRow("proxy") << make<VProxyCommand>() << unsigned(VxCommandKinds::Proxy);
    QTest::newRow("list") << make<VListCommand>() << unsigned(VxCommandKinds::List);
    QTest::newRow("gallery") << make<VGalleryCommand>() << unsigned(VxCommandKinds::List | VxCommandKinds::Gallery);
    QTest::newRow("host gallery") << make<HostGallery>()
                                  << unsigned(VxCommandKinds::List | VxCommandKinds::Gallery);
}

void tst_VxCommandKinds::hostClasses()
{
    QFETCH(Factory, factory);
    QFETCH(unsigned, kinds);

    // Deletes the command at the end, also when a QCOMPARE returns early.
    QObject host;
    QObject *command = factory(&host);
    // A failure here points at the row, one on the next line at the lookup.
    QCOMPARE(castKinds(command), kinds);
    QCOMPARE(VxCommandKinds::of(command), kinds);
}

void tst_VxCommandKinds::anyClassTree_data()
{
    QTest::addColumn<bool>("derivedFirst");

    // The order of the classes in the table must not matter, least of all
    // a derived kind coming before its base.
    QTest::newRow("derived kinds first") << true;
    QTest::newRow("base kinds first") << false;
}

void tst_VxCommandKinds::anyClassTree()
{
    QFETCH(bool, derivedFirst);

    enum : unsigned { List = 1, ComboBox = 2, SplitButton = 4, Trigger = 8 };
    // Derived kinds stand first here. Reversed, the table runs Trigger, List, ComboBox,
    // SplitButton, with bases before what derives from them.
    QVector<VxCommandKinds::KindClass> classes{
        {&OtherSplitButton::staticMetaObject, VxCommandKinds::Kind(SplitButton)},
        {&OtherComboBox::staticMetaObject, VxCommandKinds::Kind(ComboBox)},
        {&OtherList::staticMetaObject, VxCommandKinds::Kind(List)},
        {&OtherTrigger::staticMetaObject, VxCommandKinds::Kind(Trigger)},
    };
    if (!derivedFirst)
        std::reverse(classes.begin(), classes.end());

    OtherCommand plain;
    OtherList list;
    OtherComboBox comboBox;
    OtherSplitButton splitButton;
    OtherTrigger trigger;
    const QList<QObject *> objects{&plain, &list, &comboBox, &splitButton, &trigger};
    // The casts give 0, 1, 3, 7 and 8 for the objects in this order, as a class adds its own bit
    // to those of its bases.
    for (QObject *object : objects) {
        unsigned cast = 0;
        if (qobject_cast<OtherList *>(object))
            cast |= List;
        if (qobject_cast<OtherComboBox *>(object))
            cast |= ComboBox;
        if (qobject_cast<OtherSplitButton *>(object))
            cast |= SplitButton;
        if (qobject_cast<OtherTrigger *>(object))
            cast |= Trigger;
        QCOMPARE(VxCommandKinds::of(object->metaObject(), classes.constData(), classes.size()), cast);
    }
    // Written out for the class of three kinds.
    QCOMPARE(VxCommandKinds::of(&OtherSplitButton::staticMetaObject, classes.constData(), classes.size()),
             unsigned(List | ComboBox | SplitButton));
}

void tst_VxCommandKinds::nullObject()
{
    // The typed null picks the overload that takes an object; no object means no kinds.
    QCOMPARE(VxCommandKinds::of(static_cast<const QObject *>(nullptr)), 0u);
}

void tst_VxCommandKinds::cacheAnswersAsTheWalk()
{
    // More classes than the cache holds, met in a changing order, so that
    // entries are replaced and met again.
    const QVector<Factory> factories{make<VCommand>(),          make<VApiCommand>(),   make<VTriggerCommand>(),
                                     make<HostTrigger>(),       make<VxComboBoxCommand>(), make<VProxyCommand>(),
                                     make<VListCommand>(),      make<VGalleryCommand>(),   make<HostGallery>()};
    QObject host;
    QVector<QObject *> objects;
    for (const Factory &factory : factories)
        objects << factory(&host);
    // These three are of no host kind, so an answer of 0 has to come out of the cache as well.
    OtherCommand plain;
    OtherList list;
    OtherTrigger trigger;
    objects << &plain << &list << &trigger;

    VxCommandKinds::Cache cache;
    QCOMPARE(cache.of(nullptr), 0u);
    // The fixed start makes all runs alike. The product wraps at 32 bits, and the upper half is
    // used because the low bits of such a generator repeat quickly. From 7 the first state is
    // 3429651764, shifted 52332, and modulo the 12 objects 0: the plain VCommand.
    quint32 state = 7;
    for (int i = 0; i < 500; ++i) {
        state = state * 1103515245u + 12345u;
        QObject *object = objects.at(int((state >> 16) % uint(objects.size())));
        QCOMPARE(cache.of(object), VxCommandKinds::of(object));
    }
}

// The classes with Q_OBJECT are declared in this source, so the moc output is included after them.
TELLBOX_TEST_MAIN(tst_VxCommandKinds)
#include "tst_vxcommandkinds.moc"
