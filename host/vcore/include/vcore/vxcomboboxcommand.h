/*
 * Models a combo box as a command: the choices as texts, the index of the chosen one, and a signal
 * for index changes.
 */
#ifndef VCORE_VXCOMBOBOXCOMMAND_H
#define VCORE_VXCOMBOBOXCOMMAND_H

#include <vcore/vcommand.h>

#include <QStringList>

// A command shown as a combo box (font name, font size, zoom).
class VCORE_EXPORT VxComboBoxCommand : public VCommand
{
    Q_OBJECT
public:
    explicit VxComboBoxCommand(QObject *host, QObject *parent = nullptr);
    ~VxComboBoxCommand() override;

    QStringList items() const;
    void setItems(const QStringList &items);
    int currentIndex() const;
    void setCurrentIndex(int index);

    QWidget *createPocketWidget(QWidget *parent) override;

Q_SIGNALS:
    void currentIndexChanged(int index);

private:
    QStringList m_items;
    // Starts at -1, the value QComboBox uses for no selection.
    int m_currentIndex = -1;
};

#endif
