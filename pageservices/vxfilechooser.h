#ifndef PAGESERVICES_VXFILECHOOSER_H
#define PAGESERVICES_VXFILECHOOSER_H

#include <QStringList>

#include <functional>

class QWidget;

// The modal open-file dialog that lets the user pick several files.
class VxFileChooser
{
public:
    using Chooser = std::function<QStringList(QWidget *parent, const QString &title, const QString &directory,
                                              const QString &filter)>;

    // The chosen paths in the dialog's order; empty when cancelled. The
    // filter is also the selected one.
    static QStringList chooseFiles(QWidget *parent, const QString &title, const QString &directory,
                                   const QString &filter);

    // Replaces the dialog (tests); an empty chooser restores it.
    static void setChooser(const Chooser &chooser);
};

#endif
