#ifndef TESTS_SUPPORT_MODALANSWERER_H
#define TESTS_SUPPORT_MODALANSWERER_H

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QQueue>
#include <QTimer>
#include <QWindow>

// Answers the real message boxes and file dialogs that an action opens in
// its own event loop, the way a user would once they show: the next
// queued answer for each. A box with no answer queued is cancelled (and
// counted in unexpected), so that a fault fails the test rather than
// hanging it.
class ModalAnswerer : public QObject
{
public:
    explicit ModalAnswerer(QObject *parent = nullptr)
        : QObject(parent)
    {
        connect(&m_poll, &QTimer::timeout, this, &ModalAnswerer::poll);
        m_poll.start(10);
    }

    void answerBox(QMessageBox::StandardButton button) { m_buttons.enqueue(button); }
    // An empty path cancels the dialog.
    void answerFileDialog(const QString &path) { m_paths.enqueue(path); }

    QStringList boxTexts;
    int fileDialogs = 0;
    int unexpected = 0;

private:
    void poll()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible() || m_answered.contains(widget))
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(widget)) {
                m_answered << box;
                boxTexts << box->text();
                if (m_buttons.isEmpty()) {
                    ++unexpected;
                    box->reject();
                } else if (QAbstractButton *button = box->button(m_buttons.dequeue())) {
                    button->click();
                } else {
                    ++unexpected;
                    box->reject();
                }
                return;
            }
            if (auto *dialog = qobject_cast<QFileDialog *>(widget)) {
                if (m_paths.isEmpty() || m_paths.head().isEmpty()) {
                    m_answered << dialog;
                    ++fileDialogs;
                    if (m_paths.isEmpty())
                        ++unexpected;
                    else
                        m_paths.dequeue();
                    dialog->reject();
                    return;
                }
                // The dialog takes a typed path in its own time (its folder
                // loads behind it): accept only once it names the path, as
                // a person presses Save once the name shows. The path is
                // typed into the name field: selectFile() leaves the field
                // alone once it has the focus, which it may get before the
                // first poll.
                const QString path = m_paths.head();
                if (dialog->selectedFiles().value(0) != path) {
                    if (++m_fileDialogPolls > MaxFileDialogPolls) {
                        m_answered << dialog;
                        ++fileDialogs;
                        ++unexpected;
                        m_fileDialogPolls = 0;
                        m_paths.dequeue();
                        dialog->reject();
                        return;
                    }
                    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                    if (name && name->text() != path)
                        name->setText(path);
                    else if (!name)
                        dialog->selectFile(path);
                    return;
                }
                m_fileDialogPolls = 0;
                m_answered << dialog;
                ++fileDialogs;
                m_paths.dequeue();
                // What the dialog's Save button does.
                QMetaObject::invokeMethod(dialog, "accept");
                return;
            }
        }
    }

    // About ten seconds of polls: a dialog that never names the path is
    // cancelled (and counted) rather than left open for ever.
    static constexpr int MaxFileDialogPolls = 1000;
    int m_fileDialogPolls = 0;
    QTimer m_poll;
    QQueue<QMessageBox::StandardButton> m_buttons;
    QQueue<QString> m_paths;
    QList<QPointer<QWidget>> m_answered;
};

#endif
