#include "pageservices/vxfilechooser.h"

#include <QFileDialog>

namespace {

VxFileChooser::Chooser &customChooser()
{
    static VxFileChooser::Chooser chooser;
    return chooser;
}

} // namespace

QStringList VxFileChooser::chooseFiles(QWidget *parent, const QString &title, const QString &directory,
                                       const QString &filter)
{
    if (const Chooser &chooser = customChooser())
        return chooser(parent, title, directory, filter);
    QString selected = filter;
    return QFileDialog::getOpenFileNames(parent, title, directory, filter, &selected);
}

void VxFileChooser::setChooser(const Chooser &chooser)
{
    customChooser() = chooser;
}
