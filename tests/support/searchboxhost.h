#ifndef TESTS_SUPPORT_SEARCHBOXHOST_H
#define TESTS_SUPPORT_SEARCHBOXHOST_H

#include "cmdsearch/vxtabbarqandacommand.h"
#include "cmdsearch/vxtabbarqandawidget.h"

#include <vcore/vcommands.h>
#include <vcore/vdoctabbarex.h>
#include <vcore/vmdiarea.h>
#include <vcore/vpopupwidget.h>
#include <vcore/vtriggercommand.h>
#include <vcore/vxmainwindow.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// A main window made the way a host makes one for the "Find Commands" box:
// a menu bar, documents in the tab area, a few commands to find, the host's
// command "FindCommands" on Alt+Q run by a window action (the host owns the
// key), and the box in the document tab bar.
class SearchBoxHost
{
public:
    SearchBoxHost()
        : window(std::make_unique<VxMainWindow>())
    {
        QMenuBar *bar = window->menuBar();
        for (const char *title : {"File", "Edit", "Help"})
            bar->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Entry"));
        addCommand(QStringLiteral("InsertTable"), QStringLiteral("Insert Table"));
        addCommand(QStringLiteral("TableStyle"), QStringLiteral("Table Style"));
        addCommand(QStringLiteral("Bold"), QStringLiteral("Bold"));

        findCommand = addCommand(VxTabbarQAndAWidget::activationCommandId(), QStringLiteral("Find Commands"));
        findCommand->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Q));
        findAction = new QAction(window.get());
        findAction->setShortcut(findCommand->shortcut());
        QObject::connect(findAction, &QAction::triggered, findCommand, &VCommand::trigger);
        QObject::connect(findCommand, &VCommand::changed, findAction,
                         [this] { findAction->setShortcut(findCommand->shortcut()); });
        window->addAction(findAction);

        boxCommand = new VxTabbarQAndACommand(window.get(), window.get());
        tabBar()->setCommandSearch(boxCommand);
        box = qobject_cast<VxTabbarQAndAWidget *>(tabBar()->commandSearchWidget());
        window->resize(900, 500);
    }

    ~SearchBoxHost()
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    VCommand *addCommand(const QString &id, const QString &caption)
    {
        auto *command = new VTriggerCommand(window.get(), window.get());
        command->setText(caption);
        window->commands()->addCommand(id, command);
        return command;
    }

    VDocTabbarEx *tabBar() const { return qobject_cast<VDocTabbarEx *>(window->getMdiArea()->tabBarEx()); }

    // Adds a document and gives it the focus, as a user working in it has.
    void openDocument(QWidget *document)
    {
        window->getMdiArea()->addDocument(document, QStringLiteral("Document"));
        if (!window->isVisible()) {
            window->show();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
        }
        document->setFocus();
        QTRY_VERIFY(document->hasFocus());
    }

    // Keys as the window system delivers them: shortcuts first.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window->windowHandle(), Qt::Key(key), modifiers);
    }

    QLineEdit *lineEdit() const { return box ? box->findChild<QLineEdit *>() : nullptr; }

    std::unique_ptr<VxMainWindow> window;
    VCommand *findCommand = nullptr;
    QAction *findAction = nullptr;
    VxTabbarQAndACommand *boxCommand = nullptr;
    QPointer<VxTabbarQAndAWidget> box;
};

// Runs act(popup) on every visible, active result popup from inside the
// popup's own event loop (its exec() blocks the search), again on each poll
// until act returns true. Then the popup is closed, if act left it open,
// and the activation goes back to the main window.
class PopupDriver : public QObject
{
public:
    explicit PopupDriver(std::function<bool(VPopupWidget *)> act)
        : m_act(std::move(act))
    {
        connect(&m_poll, &QTimer::timeout, this, &PopupDriver::poll);
        m_poll.start(10);
    }

    int done = 0;

private:
    void poll()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            QPointer<VPopupWidget> popup = qobject_cast<VPopupWidget *>(widget);
            if (!popup || !popup->isVisible() || !popup->windowHandle() || !popup->windowHandle()->isActive())
                continue;
            QPointer<QWidget> back = popup->parentWidget() ? popup->parentWidget()->window() : nullptr;
            if (!m_act(popup))
                continue;
            ++done;
            if (popup && popup->isVisible())
                popup->hide();
            if (back)
                back->activateWindow();
        }
    }

    std::function<bool(VPopupWidget *)> m_act;
    QTimer m_poll;
};

// Runs look() on every result popup as soon as it is active, then closes it
// (its exec() blocks the search until then) and gives the activation back
// to the main window, as a window manager does.
class PopupWatch : public PopupDriver
{
public:
    explicit PopupWatch(std::function<void(VPopupWidget *)> look)
        : PopupDriver([look](VPopupWidget *popup) {
            look(popup);
            return true;
        })
    {
    }

    int &seen = done;
};

#endif
