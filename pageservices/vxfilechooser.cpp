/*
 * Lets the user pick several files and hands a non-empty choice to a callback from the event loop.
 * A replacement function kept for the whole process stands in for the dialog when set; on both
 * routes the context object's death cancels delivery.
 */
#include "pageservices/vxfilechooser.h"

#include <QFileDialog>
#include <QPointer>
#include <QTimer>

namespace {

VxFileChooser::Chooser &customChooser()
{
    static VxFileChooser::Chooser chooser;
    return chooser;
}

} // namespace

void VxFileChooser::chooseFiles(QWidget *parent, const QString &title, const QString &directory,
                                const QString &filter, QObject *context, const Done &done)
{
    if (!context)
        return;
    // Copied, so a later setChooser() does not change a call already queued.
    if (const Chooser chooser = customChooser()) {
        // The parent may die before the timer fires; the chooser then gets null, not a dangling
        // pointer.
        const QPointer<QWidget> owner(parent);
        QTimer::singleShot(0, context, [=] {
            const QStringList paths = chooser(owner.data(), title, directory, filter);
            if (!paths.isEmpty())
                done(paths);
        });
        return;
    }
    auto *dialog = new QFileDialog(parent, title, directory, filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->selectNameFilter(filter);
    // Queued: the choice is handled after the dialog has closed, not from
    // inside its accept().
    QObject::connect(dialog, &QFileDialog::filesSelected, context, [done](const QStringList &paths) {
        if (!paths.isEmpty())
            done(paths);
    }, Qt::QueuedConnection);
    // open(), not exec(): no nested event loop.
    dialog->open();
}

void VxFileChooser::setChooser(const Chooser &chooser)
{
    customChooser() = chooser;
}
