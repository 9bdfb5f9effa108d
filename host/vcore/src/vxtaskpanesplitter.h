#ifndef VCORE_VXTASKPANESPLITTER_H
#define VCORE_VXTASKPANESPLITTER_H

#include <QPointer>
#include <QSplitter>

// The main window's splitter between the document area and the task-pane
// container (its last widget). The pane opens at a chosen width, at most
// a share of the splitter; the documents take the rest, also when the
// window grows. A width the user drags to becomes the chosen one.
class VxTaskPaneSplitter : public QSplitter
{
    Q_OBJECT
public:
    explicit VxTaskPaneSplitter(QWidget *parent = nullptr);
    ~VxTaskPaneSplitter() override;

    // The widget kept at the chosen width; it is added as the last one.
    void setPane(QWidget *pane);

    // The width the pane opens at: the user's last, else the default.
    int paneWidth() const;
    // 0 or less goes back to the default.
    void setPaneWidth(int width);
    static int defaultPaneWidth();
    // The most of the splitter's width that the pane may take.
    int maximumPaneWidth() const;

Q_SIGNALS:
    void paneWidthChosen(int width);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitPane();
    void onSplitterMoved();

    QPointer<QWidget> m_pane;
    int m_paneWidth = 0;
};

#endif
