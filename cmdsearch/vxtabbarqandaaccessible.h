#ifndef CMDSEARCH_VXTABBARQANDAACCESSIBLE_H
#define CMDSEARCH_VXTABBARQANDAACCESSIBLE_H

#include <QAccessibleWidget>

class VxTabbarQAndAWidget;

// What assistive technology sees of the "Find Commands" box, which paints
// itself: a button of that name, pressed as a click presses it, whose value
// is the keyword it shows and whose accelerator is the host's shortcut.
class VxTabbarQAndAAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit VxTabbarQAndAAccessible(VxTabbarQAndAWidget *box);
    ~VxTabbarQAndAAccessible() override;

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // The value is the keyword the box shows, a text; it cannot be set.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // The factory for the widgets of the command search: the box and the
    // no-match panel (a static text). The result menu is the host's menu,
    // named after the result count. It is installed only while one of
    // them exists: its code goes when the host unloads the library.
    static void retainFactory();
    static void releaseFactory();

private:
    VxTabbarQAndAWidget *box() const;
};

#endif
