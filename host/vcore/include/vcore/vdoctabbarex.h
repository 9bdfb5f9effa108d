#ifndef VCORE_VDOCTABBAREX_H
#define VCORE_VDOCTABBAREX_H

#include <vcore/vcoreglobal.h>

#include <QPointer>
#include <QTabBar>

class VCommand;

// The document tab bar. It can carry one search command, whose pocket
// widget sits at the right end of the bar.
class VCORE_EXPORT VDocTabbarEx : public QTabBar
{
    Q_OBJECT
public:
    explicit VDocTabbarEx(QWidget *parent = nullptr);
    ~VDocTabbarEx() override;

    // Asks the command for its pocket widget (parented to the bar) and
    // places it; a second call replaces the first widget.
    void setCommandSearch(VCommand *command);
    VCommand *commandSearch() const;
    QWidget *commandSearchWidget() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The bar got a search command or lost it (replaced, or deleted).
    void commandSearchChanged();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void tabLayoutChange() override;
    // Tabs share what the search widget leaves of the bar before the bar
    // scrolls, so that none runs under the widget.
    QSize tabSizeHint(int index) const override;

private:
    void placeSearchWidget();
    // The bar's own size with room for the search widget.
    QSize withSearchWidget(QSize size) const;
    void applyTheme();

    QPointer<VCommand> m_searchCommand;
    QPointer<QWidget> m_searchWidget;
};

#endif
