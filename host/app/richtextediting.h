#ifndef ZEFROAPP_RICHTEXTEDITING_H
#define ZEFROAPP_RICHTEXTEDITING_H

#include <QString>

class QTextEdit;

// The host's editing commands on a rich-text editor, shared by the word
// processor's pages and the presentation's text boxes.
class RichTextEditing
{
public:
    // Applies the command with that id (and chosen entry) at the editor's
    // cursor; false when the id is not an editing command.
    static bool execute(QTextEdit *edit, const QString &commandId, const QString &value = QString());

    // The selection, else the word under the cursor, on one line.
    static QString currentWord(const QTextEdit *edit);

    static int wordCount(const QTextEdit *edit);
};

#endif
