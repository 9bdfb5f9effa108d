/*
 * Declares a document view built around a single QTableWidget, held in m_table. The public
 * overrides are what the DocumentView base calls for commands, saving and status text, while the
 * private helpers take a cell, a selection or a format to work on.
 */
#ifndef ZEFROAPP_SHEETDOCUMENT_H
#define ZEFROAPP_SHEETDOCUMENT_H

#include "documentview.h"

#include <functional>

// Forward declarations are enough while this header only names pointers to these classes.
class QTableWidget;
class QTableWidgetItem;

// A spreadsheet: one grid of cells with lettered columns.
class SheetDocument : public DocumentView
{
    Q_OBJECT
public:
    explicit SheetDocument(QWidget *parent = nullptr);
    ~SheetDocument() override;

    void loadSample(int sample);

    QTableWidget *table() const;

    QString currentWord() const override;
    bool execute(const QString &commandId, const QString &value = QString()) override;
    QString summary() const override;
    QString fileFilters() const override;
    QString defaultSuffix() const override;

protected:
    void applyZoom(int percent) override;
    bool write(QIODevice *device, const QString &path) const override;

private:
    // QTableWidget keeps no item for a cell until one is set.
    QTableWidgetItem *cell(int row, int column);
    void forSelectedCells(const std::function<void(QTableWidgetItem *)> &change);
    bool autoSum();
    void sortRows(bool ascending);
    void formatNumbers(const QString &format);
    void formatAsTable(const QString &style);
    void copySelection(bool cut);
    void pasteAtCurrent();
    void updateHeaders();
    void fitColumns();

    QTableWidget *m_table;
    qreal m_basePointSize;
};

#endif
