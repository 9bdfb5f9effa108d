#ifndef WEBPANE_VXWEBPANES_H
#define WEBPANE_VXWEBPANES_H

#include <QString>

class QWidget;
class VxTpFeedbackCommand;

// The web panes (QtWebKit and all that hangs on it) live in a library of
// their own beside the add-on, loaded when a pane first needs its content,
// so that a host start does not pay for loading a web engine. Builds that
// link the web code in (the tests) register it instead.
class VxWebPanes
{
public:
    // What the web library offers; the one symbol it exports hands it out.
    struct Api
    {
        QWidget *(*createFeedbackWidget)(VxTpFeedbackCommand *owner, QWidget *parent);
        void (*setFeedbackUrl)(QWidget *pane, const QString &url);
    };

    // A pane's content, or null when the web library cannot be loaded.
    static QWidget *createFeedbackWidget(VxTpFeedbackCommand *owner, QWidget *parent);
    static void setFeedbackUrl(QWidget *pane, const QString &url);

    // The web code linked in: nothing to load.
    static void setBuiltIn(const Api *api);
    // Unloads the web library; its widgets must be gone by then.
    static void unload();
    static bool isLoaded();

    static QString libraryPath();
    static const char *apiSymbol();

private:
    static const Api *api();
};

#endif
