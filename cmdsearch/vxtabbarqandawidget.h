#ifndef CMDSEARCH_VXTABBARQANDAWIDGET_H
#define CMDSEARCH_VXTABBARQANDAWIDGET_H

#include <vcore/vthemeinfo.h>
#include <vcore/vtoolbutton.h>

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>

class QKeyEvent;
class VCommand;
class VInfoCollector;
class VPopupWidget;
class VxTabbarMoreHelpCommand;
class VxTabbarQAndALineEdit;

// The "Find Commands" box in the document tab bar: a hint while idle, a
// line edit while the user types, a spinning icon while a search runs and
// the last keyword afterwards. A search opens a popup under the box with
// the commands found, or the no-match panel.
class VxTabbarQAndAWidget : public VToolButton
{
    Q_OBJECT
public:
    enum State {
        Idle = 0,
        Editing = 1,
        Searching = 2,
        ShowKeyword = 3,
    };

    explicit VxTabbarQAndAWidget(QWidget *parent = nullptr);
    ~VxTabbarQAndAWidget() override;

    // The id of the host command whose shortcut (Alt+Q in the sample host)
    // puts the box into editing; the host owns the command and its key.
    static QString activationCommandId();
    // That command's current shortcut; empty when the host has none.
    QKeySequence activationShortcut() const;

    // Frees the closed result popup that holds content. One that handed
    // typing back to its box lives on a moment: keys a screen reader held
    // back still arrive at it and go on to the entry.
    static void releasePopupOf(QWidget *content);

Q_SIGNALS:
    void searchDone();

private Q_SLOTS:
    void onSearchClicked();
    // Invoked by name, queued, once the box shows the searching state.
    void doSearch();
    void onSearchDone();
    void onDelaySearchTimeout();
    void onAnimationTimeout();
    void onTextChanged(const QString &text);
    void onLineEditFocusIn();
    void onLineEditFocusOut();
    void onMoreHelpTriggered(const QString &key);
    // Invoked by name with the search result.
    void showCmds(const QList<VCommand *> &cmds);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    friend class VMenuWidgetEx;
    friend class VxTabbarQAndAAccessible;
    friend class tst_VxTabbarQAndAWidget;
    friend class tst_VxTabbarQAndAWidgetKeyboard;
    friend class tst_VxTabbarQAndAAccessible;
    friend class tst_VMenuWidgetEx;

    void startEditing(bool byClick);
    // Takes the keyword and starts the search; byPause when the second
    // after the last key ran out.
    void startSearch(bool byPause);
    // A key typed into the result popup that belongs to the box: the popup
    // closes and the entry takes the key (typing) or the focus (the host's
    // key for the box). False for keys that keep their popup meaning.
    bool takeKeyFromPopup(QKeyEvent *key);
    void resumeTyping(QKeyEvent *key);
    // Tells assistive technology what the box shows now.
    void setState(int state);
    void setKeyword(const QString &keyword);
    QString shownKeyword() const;
    // The host's command, or assistive technology, asks for the box as a
    // click on it would.
    void activate();
    void hookActivationCommand();
    // Escape: back to where the user was before the box took the focus,
    // else to the current document.
    void returnFocus();
    void applyAccessibleTexts();
    void showLineEdit(const QRect &area);
    void parkLineEdit();
    void reportUsage(const QStringList &values);
    void refreshThemeInfo();

    QRect contentRect() const;
    QRect textRect() const;
    QRect editRect() const;
    QRect searchButtonRect() const;

    bool isDarkTheme() const;
    void drawBox(QPainter *painter, const QRect &content);
    void drawSeparator(QPainter *painter, const QRect &content);
    void drawBulb(QPainter *painter, const QRect &content);
    void drawSearchButton(QPainter *painter);
    void drawSearchingIcon(QPainter *painter);
    void drawText(QPainter *painter, const QString &text);

    int m_state = Idle;
    QPointer<VxTabbarQAndALineEdit> m_lineEdit;
    QPointer<VxTabbarMoreHelpCommand> m_moreHelp;
    QPointer<VInfoCollector> m_collector;
    VThemeInfo m_themeInfo;
    QTimer m_delaySearchTimer;
    QTimer m_animationTimer;
    bool m_searchIconPressed = false;
    bool m_searchIconHovered = false;
    bool m_pressed = false;
    bool m_hovered = false;
    int m_angle = 0;
    QString m_keyword;
    QPointer<VCommand> m_activationCommand;
    QMetaObject::Connection m_activationConnection;
    QPointer<QWidget> m_focusBefore;
    // The search now running was started by the pause after typing.
    bool m_searchByPause = false;
    // The open result popup whose content hands typing back to the box.
    // A QWidget pointer: it is compared in the event filter while the
    // popup is being destroyed, when it is no longer a VPopupWidget.
    QPointer<QWidget> m_typingPopup;
    QPointer<QWidget> m_popupContent;
    bool m_popupTakesTyping = false;
    // The popup closed to give the keys back: whatever still reaches it is
    // the entry's.
    bool m_popupHandedBack = false;
    // The entry is trimming itself as it gains the focus: that is no edit.
    bool m_entryTakingFocus = false;
    // Typing went on from a popup: the entry shows its text with the cursor
    // at the end, not selected, until the next search, however often the
    // window system moves the focus meanwhile.
    bool m_typingResumed = false;
};

#endif
