#ifndef VCORE_VMENUWIDGET_H
#define VCORE_VMENUWIDGET_H

#include <vcore/vcommandwidgetbridge.h>
#include <vcore/vcoreglobal.h>

#include <QList>
#include <QPointer>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;
class VCommand;
class VMenuWidgetItem;

// A menu of the entries of a list command. Items are made through
// onCommandInserted() when the menu is first sized or shown (so that
// subclasses choose the item classes) and for entries added later.
// Keyboard: Up/Down move over selectable rows, Home/End to the first and
// last, PageUp/PageDown by a screenful; Enter/Return/Space run the current
// one, Right opens a sub-menu, Left and Escape close the menu.
class VCORE_EXPORT VMenuWidget : public VCommandWidgetBridge<QWidget>
{
    Q_OBJECT
public:
    VMenuWidget(VCommand *command, QWidget *parent = nullptr);
    ~VMenuWidget() override;

    void insertItem(int index, VMenuWidgetItem *item);
    QList<VMenuWidgetItem *> items() const;
    // Rows in display order, group entries included.
    QList<VMenuWidgetItem *> selectableItems() const;

    VMenuWidgetItem *currentItem() const;
    void setCurrentItem(VMenuWidgetItem *item);
    VMenuWidgetItem *getFirstEnableItem() const;

    // The host's row for a command: what onCommandInserted() inserts by
    // default, and what group rows make for their entries.
    static VMenuWidgetItem *createDefaultItem(VCommand *command, VMenuWidget *menu);

    // Creates the items for the list's entries if that has not happened.
    void ensureItems();

    // Hides the window that holds the menu (its popup), and the popups of
    // the menus it was opened from.
    void closeMenu();

    QSize sizeHint() const override;

Q_SIGNALS:
    void currentItemChanged(VMenuWidgetItem *item);

protected Q_SLOTS:
    // The item for an entry: trigger commands get a trigger row, lists a
    // group or sub-menu, other commands a plain row.
    virtual void onCommandInserted(int idx, VCommand *cmd);

protected:
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void moveCurrent(int step);
    // To the row at index, or as far as the list goes; no wrapping.
    void moveCurrentTo(int index);
    // How many rows the visible part of the menu holds.
    int pageStep() const;
    void makeCurrent(VMenuWidgetItem *item);
    // Tells a screen reader which row is current and focused.
    void announceCurrent();

    QVBoxLayout *m_layout;
    QScrollArea *m_scrollArea;
    QList<VMenuWidgetItem *> m_items;
    QPointer<VMenuWidgetItem> m_current;
    bool m_itemsCreated = false;
};

#endif
