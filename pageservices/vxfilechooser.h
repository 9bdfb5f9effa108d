#ifndef PAGESERVICES_VXFILECHOOSER_H
#define PAGESERVICES_VXFILECHOOSER_H

#include <QStringList>

#include <functional>

class QObject;
class QWidget;

// The open-file dialog that lets the user pick several files. It opens
// without an event loop of its own (its caller may be a page script) and
// hands the choice on once it closes.
class VxFileChooser
{
public:
    // What the tests put in the dialog's place: the chosen paths, at once.
    using Chooser = std::function<QStringList(QWidget *parent, const QString &title, const QString &directory,
                                              const QString &filter)>;
    using Done = std::function<void(const QStringList &paths)>;

    // Opens the dialog, window-modal to parent, and returns. done gets the
    // chosen paths in the dialog's order, later, from the event loop, and
    // only while context lives; a cancelled dialog calls nothing. The
    // filter is also the selected one.
    static void chooseFiles(QWidget *parent, const QString &title, const QString &directory, const QString &filter,
                            QObject *context, const Done &done);

    // Replaces the dialog (tests); an empty chooser restores it. The
    // chooser too runs from the event loop, never inside the caller.
    static void setChooser(const Chooser &chooser);
};

#endif
