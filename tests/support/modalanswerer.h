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
                answer(box);
                return;
            }
            if (auto *dialog = qobject_cast<QFileDialog *>(widget)) {
                answer(dialog);
                return;
            }
        }
    }

    void answer(QMessageBox *box)
    {
        m_answered << box;
        boxTexts << box->text();
        QAbstractButton *button = m_buttons.isEmpty() ? nullptr : box->button(m_buttons.dequeue());
        if (button) {
            button->click();
        } else {
            ++unexpected;
            box->reject();
        }
    }

    void answer(QFileDialog *dialog)
    {
        const bool queued = !m_paths.isEmpty();
        const QString path = queued ? m_paths.head() : QString();
        // The dialog takes a typed path in its own time (its folder loads
        // behind it): accept only once it names the path, as a person
        // presses Save once the name shows. The path is typed into the name
        // field: selectFile() leaves the field alone once it has the focus,
        // which it may get before the first poll.
        const bool named = !path.isEmpty() && dialog->selectedFiles().value(0) == path;
        if (!path.isEmpty() && !named && ++m_fileDialogPolls <= MaxFileDialogPolls) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name)
                dialog->selectFile(path);
            else if (name->text() != path)
                name->setText(path);
            return;
        }
        m_fileDialogPolls = 0;
        m_answered << dialog;
        ++fileDialogs;
        // No answer queued, or a path the dialog never named.
        if (!queued || (!path.isEmpty() && !named))
            ++unexpected;
        if (queued)
            m_paths.dequeue();
        if (named)
            QMetaObject::invokeMethod(dialog, "accept"); // what its Save button does
        else
            dialog->reject();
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
