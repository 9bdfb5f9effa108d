#ifndef VCORE_VMDIAREA_H
#define VCORE_VMDIAREA_H

#include <vcore/vcoreglobal.h>

#include <QPointer>
#include <QTabBar>
#include <QWidget>

class QStackedWidget;

// The document area: a tab bar over a stack of document widgets.
class VCORE_EXPORT VMdiArea : public QWidget
{
    Q_OBJECT
public:
    explicit VMdiArea(QWidget *parent = nullptr);
    ~VMdiArea() override;

    // The document tab bar, normally a VDocTabbarEx; null when removed.
    QTabBar *tabBarEx() const;
    // Replaces the tab bar (which the area then owns); null removes it.
    void setTabBarEx(QTabBar *tabBar);

    int addDocument(QWidget *document, const QString &title);
    // Asks the document to close (a close event, which it may refuse, as
    // when the user keeps an unsaved document open) and removes it when it
    // agrees. The tab's close button comes here.
    bool closeDocument(int index);
    // Removes the document without asking.
    void removeDocument(int index);
    QWidget *currentDocument() const;
    int documentCount() const;
    QWidget *document(int index) const;

Q_SIGNALS:
    void currentDocumentChanged(int index);

private:
    // Guarded: the bar may be deleted by its owner (or with the area's children).
    QPointer<QTabBar> m_tabBar;
    QStackedWidget *m_stack;
};

#endif
