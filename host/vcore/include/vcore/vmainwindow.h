#ifndef VCORE_VMAINWINDOW_H
#define VCORE_VMAINWINDOW_H

#include <vcore/vcoreglobal.h>

#include <QMainWindow>
#include <QPointer>

class VCommands;
class VMdiArea;

// A host main window with its command registry and document area.
class VCORE_EXPORT VMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit VMainWindow(QWidget *parent = nullptr);
    ~VMainWindow() override;

    VCommands *commands() const;
    // Replaces the command registry; the window owns the new one and
    // deletes the old one. The commands stay where they are: register them
    // with the new registry.
    void setCommands(VCommands *commands);

    // The document area; null until setMdiArea().
    VMdiArea *getMdiArea() const;
    void setMdiArea(VMdiArea *area);

    // Embedding mode: the window shows a document inside another program
    // and keeps its own bars to a minimum.
    bool isEmbedding() const;
    void setEmbedding(bool embedding);

private:
    // Guarded: a registry deleted early reads as none rather than dangling.
    QPointer<VCommands> m_commands;
    VMdiArea *m_mdiArea = nullptr;
    bool m_embedding = false;
};

#endif
