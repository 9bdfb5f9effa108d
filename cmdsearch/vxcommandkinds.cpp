/*
 * Finds the set of host command kinds an object or class has by comparing each meta-object on its
 * superclass chain with a table of known classes. Direct lookups and cache misses go through the
 * same table, so both give the same answer.
 */
#include "cmdsearch/vxcommandkinds.h"

#include <vcore/vabstractlistcommand.h>
#include <vcore/vgallerycommand.h>
#include <vcore/vproxycommand.h>
#include <vcore/vtriggercommand.h>
#include <vcore/vxcomboboxcommand.h>

#include <QMetaObject>
#include <QObject>

namespace {

const VxCommandKinds::KindClass hostKindClasses[] = {
    {&VTriggerCommand::staticMetaObject, VxCommandKinds::Trigger},
    {&VxComboBoxCommand::staticMetaObject, VxCommandKinds::ComboBox},
    {&VProxyCommand::staticMetaObject, VxCommandKinds::Proxy},
    {&VAbstractListCommand::staticMetaObject, VxCommandKinds::List},
    {&VGalleryCommand::staticMetaObject, VxCommandKinds::Gallery},
};

unsigned hostKindsOf(const QMetaObject *meta)
{
    return VxCommandKinds::of(meta, hostKindClasses, int(sizeof(hostKindClasses) / sizeof(hostKindClasses[0])));
}

} // namespace

unsigned VxCommandKinds::of(const QObject *object)
{
    return object ? hostKindsOf(object->metaObject()) : 0;
}

unsigned VxCommandKinds::Cache::add(const QMetaObject *meta)
{
    const unsigned kinds = hostKindsOf(meta);
    // The caller has already scanned the entries without finding meta, so no class is stored
    // twice. Once all eight slots are taken, the ninth class replaces slot 0, the tenth slot 1,
    // and after slot 7 the index wraps.
    if (m_count < size) {
        m_entries[m_count++] = Entry{meta, kinds};
    } else {
        m_entries[m_next] = Entry{meta, kinds};
        m_next = (m_next + 1) % size;
    }
    return kinds;
}

unsigned VxCommandKinds::of(const QMetaObject *meta, const KindClass *classes, int count)
{
    // The whole chain: stopping at the first kind met would hide the kinds
    // of its base classes.
    unsigned kinds = 0;
    for (; meta; meta = meta->superClass()) {
        for (int i = 0; i < count; ++i) {
            if (classes[i].metaObject == meta)
                kinds |= classes[i].kind;
        }
    }
    // A class matching both the List and Gallery entries yields 0x08 | 0x10 = 0x18; no match
    // yields 0.
    return kinds;
}
