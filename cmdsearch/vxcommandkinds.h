#ifndef CMDSEARCH_VXCOMMANDKINDS_H
#define CMDSEARCH_VXCOMMANDKINDS_H

#include <QObject>

// The host command kinds that the search tells apart. A command may be of
// several kinds: a gallery is a list, and another host's class tree may put
// any kind under another. Each answer is the one qobject_cast would give,
// found in one walk up the class chain instead of a cast per question.
class VxCommandKinds
{
public:
    enum Kind : unsigned {
        Trigger = 0x01,
        ComboBox = 0x02,
        Proxy = 0x04,
        List = 0x08,
        Gallery = 0x10,
    };

    struct KindClass
    {
        const QMetaObject *metaObject;
        Kind kind;
    };

    // The kinds of object among the host's classes (VTriggerCommand,
    // VxComboBoxCommand, VProxyCommand, VAbstractListCommand,
    // VGalleryCommand), as a set of Kind bits.
    static unsigned of(const QObject *object);

    // The kinds of a class among the given classes: the bits of every one
    // of them that meta is or derives from.
    static unsigned of(const QMetaObject *meta, const KindClass *classes, int count);

    // The same answers as of(object), with each class's kinds found once: a
    // search meets a few classes in thousands of commands, and the walk up
    // the class chain cost more than the other tests on a command. For one
    // search only, while the classes it has met stay loaded.
    class Cache
    {
    public:
        unsigned of(const QObject *object)
        {
            if (!object)
                return 0;
            const QMetaObject *meta = object->metaObject();
            for (int i = 0; i < m_count; ++i) {
                if (m_entries[i].metaObject == meta)
                    return m_entries[i].kinds;
            }
            return add(meta);
        }

    private:
        unsigned add(const QMetaObject *meta);

        struct Entry
        {
            const QMetaObject *metaObject;
            unsigned kinds;
        };
        static constexpr int size = 8;
        Entry m_entries[size];
        int m_count = 0;
        // The entry a new class replaces once all are taken.
        int m_next = 0;
    };
};

#endif
