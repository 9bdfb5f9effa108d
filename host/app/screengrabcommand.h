#ifndef ZEFROAPP_SCREENGRABCOMMAND_H
#define ZEFROAPP_SCREENGRABCOMMAND_H

#include <vcore/vtriggercommand.h>

#include <QImage>

class QScreen;
class QWidget;

// The host's screen-grab command: takes a picture of the screen under its
// main window and leaves it on the clipboard, as PNG data in the format
// "PNG" and as an image. It reports the outcome with accept() before
// trigger() returns, which the add-on's screenshot bridge relies on.
class ScreenGrabCommand : public VTriggerCommand
{
    Q_OBJECT
public:
    explicit ScreenGrabCommand(QObject *host, QObject *parent = nullptr);
    ~ScreenGrabCommand() override;

    // The picture of the last accepted grab.
    QImage lastPicture() const;

public Q_SLOTS:
    void trigger() override;

Q_SIGNALS:
    void accept(bool accepted);

private:
    QWidget *targetWindow() const;

    QImage m_lastPicture;
};

#endif
