/*
 * Grabs the main window's part of the screen, keeps the picture and puts it on the clipboard.
 * Every path through trigger() sends accept() exactly once, with false when disabled, without a
 * screen or without a picture.
 */
#include "screengrabcommand.h"

#include <vcore/vxapplication.h>
#include <vcore/vxmainwindow.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

ScreenGrabCommand::ScreenGrabCommand(QObject *host, QObject *parent)
    : VTriggerCommand(host, parent)
{
}

ScreenGrabCommand::~ScreenGrabCommand() = default;

QImage ScreenGrabCommand::lastPicture() const
{
    return m_lastPicture;
}

// Prefers the window that holds the host widget, then the application's current main window; null
// makes trigger() grab the whole primary screen.
QWidget *ScreenGrabCommand::targetWindow() const
{
    if (auto *widget = qobject_cast<QWidget *>(host()))
        return widget->window();
    if (VxApplication *app = VxApplication::instance())
        return app->currentMainWindow();
    return nullptr;
}

void ScreenGrabCommand::trigger()
{
    if (!isEnabled()) {
        emit accept(false);
        return;
    }
    QWidget *window = targetWindow();
    QScreen *screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        emit accept(false);
        return;
    }

    QPixmap picture;
    if (window) {
        // The screen's own pixels, so that popups and other programs over
        // the window are in the picture too.
        const QRect frame = window->frameGeometry().translated(-screen->geometry().topLeft());
        // The position counts from the screen's own corner: a frame at x 2000 on a screen that
        // starts at 1920 is grabbed at x 80.
        picture = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        // Platforms without a readable screen (offscreen) give nothing;
        // the window's own rendering is the next best picture.
        if (picture.isNull())
            picture = window->grab();
    } else {
        picture = screen->grabWindow(0);
    }
    if (picture.isNull()) {
        emit accept(false);
        return;
    }

    m_lastPicture = picture.toImage();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    m_lastPicture.save(&buffer, "PNG");
    auto *data = new QMimeData;
    data->setData(QStringLiteral("PNG"), png);
    data->setImageData(m_lastPicture);
    QGuiApplication::clipboard()->setMimeData(data);

    // Sent after the clipboard is filled, so a listener can read the picture at once.
    emit accept(true);
    VTriggerCommand::trigger();
}
