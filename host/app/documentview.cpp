/*
 * Holds what all kinds of document share: title, zoom, modified flag and file path. The setters
 * for zoom and the modified flag do nothing when the value stays the same, so applyZoom() and
 * modifiedChanged() mark real changes. Saving goes through the subclass's write() into memory, and
 * from there to the file.
 */
#include "documentview.h"

#include <QBuffer>
#include <QPalette>
#include <QSaveFile>

DocumentView::DocumentView(QWidget *parent)
    : QWidget(parent)
{
}

DocumentView::~DocumentView() = default;

QString DocumentView::title() const
{
    return m_title;
}

void DocumentView::setTitle(const QString &title)
{
    m_title = title;
    setWindowTitle(title);
}

int DocumentView::zoom() const
{
    return m_zoom;
}

void DocumentView::setZoom(int percent)
{
    percent = qBound(10, percent, 500);
    if (percent == m_zoom)
        return;
    m_zoom = percent;
    applyZoom(percent);
}

QPalette DocumentView::paperPalette(const QPalette &base)
{
    // All three colour groups are set, or the page would change colour when the window loses focus
    // or the view is disabled.
    QPalette paper = base;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        paper.setColor(group, QPalette::Base, Qt::white);
        paper.setColor(group, QPalette::Text, group == QPalette::Disabled ? Qt::gray : Qt::black);
        paper.setColor(group, QPalette::AlternateBase, QColor(0xf5, 0xf7, 0xfa));
        paper.setColor(group, QPalette::PlaceholderText, Qt::gray);
    }
    return paper;
}

bool DocumentView::isModified() const
{
    return m_modified;
}

void DocumentView::setModified(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

QString DocumentView::filePath() const
{
    return m_filePath;
}

bool DocumentView::saveTo(const QString &path, QString *errorString)
{
    // Into memory first: some writers close the device they are given,
    // which a QSaveFile must not be before its commit.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!write(&buffer, path)) {
        if (errorString)
            *errorString = tr("The document could not be written in this format.");
        return false;
    }
    // Bytes go to a temporary file that replaces the target only in commit(); leaving early drops
    // it. Path and modified flag change only after that, so a failed save keeps both.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.data().size() || !file.commit()) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    m_filePath = path;
    setModified(false);
    return true;
}
