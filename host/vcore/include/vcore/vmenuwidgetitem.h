#ifndef VCORE_VMENUWIDGETITEM_H
#define VCORE_VMENUWIDGETITEM_H

#include <vcore/vcoreglobal.h>

#include <QPointer>
#include <QWidget>

class QPainter;
class VCommand;
class VMenuWidget;

// One row of a VMenuWidget. Rows that cannot be chosen (separators,
// disabled commands) are skipped by the keyboard.
class VCORE_EXPORT VMenuWidgetItem : public QWidget
{
    Q_OBJECT
public:
    VMenuWidgetItem(VCommand *command, VMenuWidget *menu);
    ~VMenuWidgetItem() override;

    VCommand *command() const;
    VMenuWidget *menu() const;

    virtual bool isSelectable() const;
    bool isCurrent() const;

    // Runs the row: a command row runs its command and closes the menu, a
    // sub-menu row opens its sub-menu.
    virtual void activate();

    QSize sizeHint() const override;

protected:
    void enterEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // The common row: highlight, icon, caption and a right-aligned column
    // (the shortcut, or nothing).
    void paintRow(QPainter *painter, const QString &trailing) const;
    QSize rowSizeHint(const QString &trailing) const;
    QString shortcutText() const;
    // A menu colour of the current theme ("text", "disabledText",
    // "highlight", "highlightedText", "groupText", "background").
    QColor themeColor(const QString &property) const;
    // The theme colour the row's caption and marks are drawn in.
    QString foregroundRole() const;

private:
    QPointer<VCommand> m_command;
    QPointer<VMenuWidget> m_menu;
};

#endif
