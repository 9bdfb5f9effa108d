/*
 * Shows a spreadsheet in a table widget, runs the editing commands on its cells and writes it as
 * CSV. The text in a cell is the only store of its value: sums, sorting and number formats read
 * numbers back from it with numberIn() and write formatted text again. execute() maps a command id
 * to one of the private helpers, and those that change cells reach them through cell() or
 * forSelectedCells(), which create items as needed. Edits reach the modified flag through the
 * table model's signals, not through the commands.
 */
#include "sheetdocument.h"

#include <vcore/vdpiscale.h>

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QHeaderView>
#include <QIODevice>
#include <QLocale>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Only the starting size: rows and columns can be inserted and removed later, so the code below
// asks the table for its counts.
const int rowCount = 60;
const int columnCount = 12;

// Letters work like a base-26 number without a zero, hence the c - 1 in both steps. Column 0 gives
// "A" and 25 gives "Z"; for column 27, c is 28, which gives "B" and leaves 1, which puts "A" in
// front: "AB".
QString columnName(int column)
{
    QString name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(QLatin1Char('A').unicode() + (c - 1) % 26));
    return name;
}

// Cells keep what the user sees; a number is read back from it with its
// currency sign, thousands separators and percent sign removed.
bool numberIn(const QTableWidgetItem *item, double *value)
{
    // Returns false for a missing item, for empty text and for text that is not a number, and then
    // leaves *value untouched. A null value pointer only asks whether there is a number.
    if (!item)
        return false;
    QString text = item->text().trimmed();
    const bool percent = text.endsWith(QLatin1Char('%'));
    text.remove(QRegularExpression(QStringLiteral("[$,%\\s]")));
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok && value)
        *value = percent ? number / 100 : number;
    return ok && !text.isEmpty();
}

// Builds the rows with their totals added up here, so the last column agrees with the quarters.
// For Salaries 84000 + 84000 + 86500 + 86500 gives "341,000", grouped in the English way that
// numberIn() can read.
QList<QStringList> budgetRows()
{
    QList<QStringList> rows = {{QStringLiteral("Category"), QStringLiteral("Q1"), QStringLiteral("Q2"),
                                QStringLiteral("Q3"), QStringLiteral("Q4"), QStringLiteral("Total")}};
    const struct
    {
        const char *name;
        int q[4];
    } lines[] = {
        {"Salaries", {84000, 84000, 86500, 86500}}, {"Rent", {12000, 12000, 12000, 12000}},
        {"Marketing", {9500, 14000, 7200, 16800}},  {"Travel", {3100, 4200, 2600, 5100}},
        {"Equipment", {6400, 1800, 2300, 7900}},    {"Software", {4800, 4800, 5200, 5200}},
        {"Training", {2000, 3500, 1500, 4000}},     {"Utilities", {1900, 1700, 1600, 2100}},
    };
    const QLocale c(QLocale::English);
    for (const auto &line : lines) {
        QStringList row = {QString::fromUtf8(line.name)};
        int total = 0;
        for (int q : line.q) {
            row << c.toString(q);
            total += q;
        }
        row << c.toString(total);
        rows << row;
    }
    return rows;
}

// A header row and then one row a region; the grouped texts are read as numbers too, "18,250" as
// 18250.
QList<QStringList> salesRows()
{
    return {
        {QStringLiteral("Region"), QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
         QStringLiteral("Units")},
        {QStringLiteral("North"), QStringLiteral("18,250"), QStringLiteral("17,900"), QStringLiteral("21,300"),
         QStringLiteral("412")},
        {QStringLiteral("South"), QStringLiteral("22,100"), QStringLiteral("23,450"), QStringLiteral("24,800"),
         QStringLiteral("530")},
        {QStringLiteral("East"), QStringLiteral("15,700"), QStringLiteral("16,050"), QStringLiteral("15,200"),
         QStringLiteral("351")},
        {QStringLiteral("West"), QStringLiteral("19,800"), QStringLiteral("20,600"), QStringLiteral("22,950"),
         QStringLiteral("468")},
        {QStringLiteral("Central"), QStringLiteral("11,300"), QStringLiteral("12,750"), QStringLiteral("13,100"),
         QStringLiteral("277")},
    };
}

} // namespace

SheetDocument::SheetDocument(QWidget *parent)
    : DocumentView(parent)
    , m_table(new QTableWidget(rowCount, columnCount, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setPalette(paperPalette(m_table->palette()));
    // Taken before the first applyZoom(), which computes each size from this value; reading it
    // later would take an already zoomed size as the base.
    m_basePointSize = m_table->font().pointSizeF();
    applyZoom(100);
    updateHeaders();
    // A new selection moves the word that currentWord() returns and changes the sum that summary()
    // shows, so it feeds both signals.
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &DocumentView::selectionChanged);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &DocumentView::summaryChanged);
    connect(m_table, &QTableWidget::currentCellChanged, this, &DocumentView::selectionChanged);
    connect(m_table, &QTableWidget::itemChanged, this, &DocumentView::summaryChanged);
    // Listening to the model catches a text typed into a cell as well as a command's change. The
    // signals also fire while a sample is being filled in, which is why loadSample() resets the
    // flag.
    QAbstractItemModel *model = m_table->model();
    const auto changed = [this] { setModified(true); };
    connect(model, &QAbstractItemModel::dataChanged, this, changed);
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::columnsInserted, this, changed);
    connect(model, &QAbstractItemModel::columnsRemoved, this, changed);
    connect(model, &QAbstractItemModel::layoutChanged, this, changed);
}

SheetDocument::~SheetDocument() = default;

// Fills the table with the budget for 0 and the sales figures for 1; any other number leaves it
// empty.
void SheetDocument::loadSample(int sample)
{
    m_table->clearContents();
    // clearContents() removes the items but not merged areas, which would otherwise cover cells of
    // the new data.
    m_table->clearSpans();
    QList<QStringList> rows;
    if (sample == 0)
        rows = budgetRows();
    else if (sample == 1)
        rows = salesRows();
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            QTableWidgetItem *item = cell(r, c);
            item->setText(rows.at(r).at(c));
            // The first column holds names and stays left-aligned; the others hold figures and
            // their headings.
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (r == 0) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
                item->setBackground(QColor(0xdd, 0xee, 0xe2));
                item->setForeground(QColor(0x1b, 0x4d, 0x2c));
            }
        }
    }
    fitColumns();
    // With data the cursor starts on the first row under the header, else in the top left cell.
    m_table->setCurrentCell(rows.isEmpty() ? 0 : 1, 0);
    // Has to come last, since each setText() above has already marked the document as modified.
    setModified(false);
}

QString SheetDocument::fileFilters() const
{
    return tr("CSV (Comma-separated) (*.csv)");
}

QString SheetDocument::defaultSuffix() const
{
    return QStringLiteral("csv");
}

// The cells' texts, one line a row up to the last filled one, fields
// quoted where they need it.
bool SheetDocument::write(QIODevice *device, const QString &path) const
{
    Q_UNUSED(path)
    int lastRow = -1;
    int lastColumn = -1;
    // A first pass finds the last filled row and column. In an empty table both stay -1, so the
    // loops below write nothing and the result is an empty file, which counts as success.
    for (int r = 0; r < m_table->rowCount(); ++r)
        for (int c = 0; c < m_table->columnCount(); ++c)
            if (m_table->item(r, c) && !m_table->item(r, c)->text().isEmpty()) {
                lastRow = qMax(lastRow, r);
                lastColumn = qMax(lastColumn, c);
            }
    QByteArray out;
    for (int r = 0; r <= lastRow; ++r) {
        QStringList fields;
        for (int c = 0; c <= lastColumn; ++c) {
            const QTableWidgetItem *item = m_table->item(r, c);
            QString text = item ? item->text() : QString();
            // A field with a comma, quote or line break is put in quotes and its own quotes are
            // doubled. So 1,250 is written as "1,250" and stays one field.
            if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n')))
                text = QLatin1Char('"') + text.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
            fields << text;
        }
        out += fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    // A short write and the -1 of an error both differ from the size and are reported as failure.
    return device->write(out) == out.size();
}

QTableWidget *SheetDocument::table() const
{
    return m_table;
}

// The whole text of the current cell counts as the word, with line breaks and runs of spaces
// reduced to single spaces.
QString SheetDocument::currentWord() const
{
    const QTableWidgetItem *item = m_table->currentItem();
    return item ? item->text().simplified() : QString();
}

// Returns false for an unknown id and also when a known command has nothing to work on, such as a
// sum without numbers or a merge of a single cell. In both cases the headers and the summary are
// not refreshed.
bool SheetDocument::execute(const QString &commandId, const QString &value)
{
    // The table reports -1 when no cell is current; the commands then work from the first row and
    // column.
    const int row = qMax(0, m_table->currentRow());
    const int column = qMax(0, m_table->currentColumn());
    // Changes a copy of each cell's own font and sets it back, so a new size, for example, leaves
    // bold and family as they were.
    auto fontChange = [this](const std::function<void(QFont &)> &change) {
        forSelectedCells([&change](QTableWidgetItem *item) {
            QFont font = item->font();
            change(font);
            item->setFont(font);
        });
    };
    auto align = [this](Qt::Alignment alignment) {
        forSelectedCells([alignment](QTableWidgetItem *item) { item->setTextAlignment(alignment | Qt::AlignVCenter); });
    };

    if (commandId == QLatin1String("InsertSheetRows") || commandId == QLatin1String("InsertRowAbove")) {
        // The new row takes the current index and pushes the current row down, so it appears
        // above; row + 1 puts it below. Columns work the same way.
        m_table->insertRow(row);
    } else if (commandId == QLatin1String("InsertRowBelow")) {
        m_table->insertRow(row + 1);
    } else if (commandId == QLatin1String("DeleteSheetRows") || commandId == QLatin1String("DeleteTableRows")) {
        m_table->removeRow(row);
    } else if (commandId == QLatin1String("InsertSheetColumns") || commandId == QLatin1String("InsertColumnLeft")) {
        m_table->insertColumn(column);
    } else if (commandId == QLatin1String("InsertColumnRight")) {
        m_table->insertColumn(column + 1);
    } else if (commandId == QLatin1String("DeleteSheetColumns") || commandId == QLatin1String("DeleteTableColumns")) {
        m_table->removeColumn(column);
    } else if (commandId == QLatin1String("AutoSum")) {
        if (!autoSum())
            return false;
    } else if (commandId == QLatin1String("SortAscending") || commandId == QLatin1String("SortDescending")) {
        sortRows(commandId == QLatin1String("SortAscending"));
    } else if (commandId == QLatin1String("Bold")) {
        // The state is read once from the current cell and its opposite is given to the whole
        // selection, so a mixed selection ends up uniform. Without an item in the current cell,
        // bold is switched on.
        const bool bold = m_table->currentItem() && m_table->currentItem()->font().bold();
        fontChange([bold](QFont &font) { font.setBold(!bold); });
    } else if (commandId == QLatin1String("Italic")) {
        const bool italic = m_table->currentItem() && m_table->currentItem()->font().italic();
        fontChange([italic](QFont &font) { font.setItalic(!italic); });
    } else if (commandId == QLatin1String("Underline")) {
        const bool underline = m_table->currentItem() && m_table->currentItem()->font().underline();
        fontChange([underline](QFont &font) { font.setUnderline(!underline); });
    } else if (commandId == QLatin1String("Strikethrough")) {
        fontChange([](QFont &font) { font.setStrikeOut(!font.strikeOut()); });
    } else if (commandId == QLatin1String("FontName") && !value.isEmpty()) {
        fontChange([&value](QFont &font) { font.setFamily(value); });
    } else if (commandId == QLatin1String("FontSize") && value.toDouble() > 0) {
        fontChange([&value](QFont &font) { font.setPointSizeF(value.toDouble()); });
    } else if (commandId == QLatin1String("FontColor")) {
        forSelectedCells([](QTableWidgetItem *item) { item->setForeground(QColor(0xd9, 0x3a, 0x2f)); });
    } else if (commandId == QLatin1String("Highlight")) {
        forSelectedCells([](QTableWidgetItem *item) { item->setBackground(QColor(0xff, 0xf2, 0x9e)); });
    } else if (commandId == QLatin1String("AlignLeft")) {
        align(Qt::AlignLeft);
    } else if (commandId == QLatin1String("AlignCenter")) {
        align(Qt::AlignHCenter);
    } else if (commandId == QLatin1String("AlignRight")) {
        align(Qt::AlignRight);
    } else if (commandId == QLatin1String("MergeCenter") || commandId == QLatin1String("MergeCells")) {
        // Merges only the first selected block, which must cover at least two cells. The covered
        // cells keep their items; the span just hides them behind the top left one.
        const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
        if (ranges.isEmpty() || (ranges.first().rowCount() < 2 && ranges.first().columnCount() < 2))
            return false;
        const QTableWidgetSelectionRange range = ranges.first();
        m_table->setSpan(range.topRow(), range.leftColumn(), range.rowCount(), range.columnCount());
        cell(range.topRow(), range.leftColumn())->setTextAlignment(Qt::AlignCenter);
    } else if (commandId == QLatin1String("ClearContents") || commandId == QLatin1String("Delete")) {
        forSelectedCells([](QTableWidgetItem *item) { item->setText(QString()); });
    } else if (commandId == QLatin1String("ClearFormatting")) {
        // Empty values for the two colour roles let the table's own colours show again. Text and
        // alignment stay as they are.
        forSelectedCells([this](QTableWidgetItem *item) {
            item->setFont(m_table->font());
            item->setData(Qt::BackgroundRole, QVariant());
            item->setData(Qt::ForegroundRole, QVariant());
        });
    } else if (commandId == QLatin1String("FormatAsTable") || commandId == QLatin1String("InsertTable")) {
        formatAsTable(value);
    } else if (commandId == QLatin1String("CurrencyFormat") || commandId == QLatin1String("PercentFormat")
               || commandId == QLatin1String("CommaStyle") || commandId == QLatin1String("IncreaseDecimal")
               || commandId == QLatin1String("DecreaseDecimal")) {
        formatNumbers(commandId);
    } else if (commandId == QLatin1String("InsertDateTime")) {
        cell(row, column)->setText(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    } else if (commandId == QLatin1String("AutoFitColumn")) {
        fitColumns();
    } else if (commandId == QLatin1String("Copy") || commandId == QLatin1String("Cut")) {
        copySelection(commandId == QLatin1String("Cut"));
    } else if (commandId == QLatin1String("Paste")) {
        pasteAtCurrent();
    } else if (commandId == QLatin1String("SelectAll")) {
        m_table->selectAll();
    } else {
        return false;
    }
    // Inserting or removing a column shifts the ones to its right, so the letters are assigned
    // anew after each command that was carried out.
    updateHeaders();
    emit summaryChanged();
    return true;
}

// Adds up the selected cells that hold numbers and passes over the others. Selecting "1,200",
// "50%" and a name gives a sum of 1200.50 and a count of 2; with fewer than two numbers the text
// is empty.
QString SheetDocument::summary() const
{
    double sum = 0;
    int count = 0;
    for (const QTableWidgetItem *item : m_table->selectedItems()) {
        double value = 0;
        if (numberIn(item, &value)) {
            sum += value;
            ++count;
        }
    }
    if (count < 2)
        return QString();
    return tr("Sum: %1   Count: %2").arg(QLocale().toString(sum, 'f', 2)).arg(count);
}

void SheetDocument::applyZoom(int percent)
{
    QFont font = m_table->font();
    // Computed from the base size and not from the present one, so repeated zooming does not add
    // up: a base of 9 points is 13.5 at 150 percent, whatever the zoom was before.
    font.setPointSizeF(m_basePointSize * percent / 100.0);
    m_table->setFont(font);
    m_table->horizontalHeader()->setDefaultSectionSize(int(dpiScaled(80) * percent / 100));
    // Rows never get lower than 12 pixels. At scale 1 and 40 percent the result would be 9, so 12
    // is used.
    m_table->verticalHeader()->setDefaultSectionSize(qMax(12, int(dpiScaled(24) * percent / 100)));
    fitColumns();
}

// Columns as wide as their text, and never narrower than an empty one.
void SheetDocument::fitColumns()
{
    m_table->resizeColumnsToContents();
    // The default width set by applyZoom(), so the minimum follows the zoom. With a minimum of 80
    // and 12 added, a column fitted to 50 gets 80 and one fitted to 90 gets 102.
    const int minimum = m_table->horizontalHeader()->defaultSectionSize();
    for (int c = 0; c < m_table->columnCount(); ++c) {
        const int width = m_table->columnWidth(c) + int(dpiScaled(12));
        m_table->setColumnWidth(c, qMax(minimum, width));
    }
}

// A cell that was never filled has no item; this makes one and hands it to the table, which then
// owns it. Setting the item already counts as an edit, so code that only reads calls
// m_table->item() and tests for null.
QTableWidgetItem *SheetDocument::cell(int row, int column)
{
    QTableWidgetItem *item = m_table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        m_table->setItem(row, column, item);
    }
    return item;
}

// Calls change for every cell of every selected block, creating missing items so that empty cells
// can take a format too. Without a selection the current cell is used, or the top left one if none
// is current.
void SheetDocument::forSelectedCells(const std::function<void(QTableWidgetItem *)> &change)
{
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    if (ranges.isEmpty()) {
        change(cell(qMax(0, m_table->currentRow()), qMax(0, m_table->currentColumn())));
        return;
    }
    for (const QTableWidgetSelectionRange &range : ranges)
        for (int r = range.topRow(); r <= range.bottomRow(); ++r)
            for (int c = range.leftColumn(); c <= range.rightColumn(); ++c)
                change(cell(r, c));
}

// Sums the run of numbers directly above the current cell, as the sum
// button of a spreadsheet does.
bool SheetDocument::autoSum()
{
    // The walk down from here can pass the last row when the column is filled to its end; then
    // there is no room for a sum and the method returns false.
    int row = qMax(0, m_table->currentRow());
    const int column = qMax(0, m_table->currentColumn());
    // On a filled cell the sum goes below the run it belongs to.
    while (row < m_table->rowCount() && m_table->item(row, column) && !m_table->item(row, column)->text().isEmpty())
        ++row;
    double sum = 0;
    int count = 0;
    // Goes up until a cell is empty or not a number. In the budget's Q1 column, starting anywhere
    // in the figures, the target is row 9; rows 8 to 1 are added and the heading "Q1" stops the
    // loop, which gives "123,700".
    for (int r = row - 1; r >= 0; --r) {
        double value = 0;
        if (!numberIn(m_table->item(r, column), &value))
            break;
        sum += value;
        ++count;
    }
    // Nothing to add up in a column of names.
    if (count == 0 || row >= m_table->rowCount())
        return false;
    QTableWidgetItem *target = cell(row, column);
    // A whole sum is written without decimals, any other with two, so 12.5 becomes "12.50". The
    // English format lets numberIn() read the result again.
    target->setText(QLocale(QLocale::English).toString(sum, 'f', sum == qRound64(sum) ? 0 : 2));
    target->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = target->font();
    font.setBold(true);
    target->setFont(font);
    m_table->setCurrentCell(row, column);
    return true;
}

// Sorts the data rows under the header row by the current column.
void SheetDocument::sortRows(bool ascending)
{
    const int column = qMax(0, m_table->currentColumn());
    // Finds the last row with text in any column, so a row whose sort cell is empty still takes
    // part. Below 2 there is at most one data row and nothing to sort.
    int last = 0;
    for (int r = 1; r < m_table->rowCount(); ++r)
        for (int c = 0; c < m_table->columnCount(); ++c)
            if (m_table->item(r, c) && !m_table->item(r, c)->text().isEmpty())
                last = r;
    if (last < 2)
        return;
    // takeItem() passes the items from the table to these lists, so the method must not return
    // before the last loop has given them back. Empty cells are kept as null pointers to hold
    // their column's place, and whole rows move together.
    QList<QList<QTableWidgetItem *>> rows;
    for (int r = 1; r <= last; ++r) {
        QList<QTableWidgetItem *> items;
        for (int c = 0; c < m_table->columnCount(); ++c)
            items << m_table->takeItem(r, c);
        rows << items;
    }
    // Two numbers are compared by value, which puts 9 before 10, and anything else as text in the
    // user's language. The sort is stable, and descending order has its own comparison instead of
    // reversing the result, so equal rows keep their order both ways.
    std::stable_sort(rows.begin(), rows.end(), [column, ascending](const QList<QTableWidgetItem *> &a,
                                                                  const QList<QTableWidgetItem *> &b) {
        double x = 0;
        double y = 0;
        const bool numbers = numberIn(a.at(column), &x) && numberIn(b.at(column), &y);
        const QString s = a.at(column) ? a.at(column)->text() : QString();
        const QString t = b.at(column) ? b.at(column)->text() : QString();
        const bool less = numbers ? x < y : QString::localeAwareCompare(s, t) < 0;
        const bool greater = numbers ? y < x : QString::localeAwareCompare(t, s) < 0;
        return ascending ? less : greater;
    });
    // The first sorted row goes to row 1, under the header. The cells were emptied by takeItem(),
    // so a null entry needs no step of its own.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            if (rows.at(r).at(c))
                m_table->setItem(r + 1, c, rows.at(r).at(c));
}

// Rewrites the text of each selected number in the new format and leaves other cells alone. As the
// text is also the stored value, rounding is final: 12.34 with one decimal less is 12.3, and one
// more then gives 12.30.
void SheetDocument::formatNumbers(const QString &format)
{
    const QLocale english(QLocale::English);
    forSelectedCells([&](QTableWidgetItem *item) {
        double value = 0;
        if (!numberIn(item, &value))
            return;
        const QString text = item->text();
        int decimals = 0;
        const int dot = text.indexOf(QLatin1Char('.'));
        // Counts the digits after the point without a closing percent sign: "12.5%" has 5
        // characters and the point at 2, so 5 - 2 - 1 - 1 gives 1.
        if (dot >= 0)
            decimals = text.size() - dot - 1 - (text.endsWith(QLatin1Char('%')) ? 1 : 0);
        const bool percent = text.endsWith(QLatin1Char('%'));
        const bool currency = text.startsWith(QLatin1Char('$'));
        if (format == QLatin1String("CurrencyFormat"))
            item->setText(QStringLiteral("$") + english.toString(value, 'f', 2));
        else if (format == QLatin1String("PercentFormat"))
            item->setText(english.toString(value * 100, 'f', 0) + QLatin1Char('%'));
        else if (format == QLatin1String("CommaStyle"))
            item->setText(english.toString(value, 'f', 2));
        else {
            // Both decimal commands keep the cell's percent or dollar sign. numberIn() read
            // "12.5%" as 0.125, so it is multiplied by 100 again and one decimal more gives
            // "12.50%"; the count never drops below 0.
            decimals = qMax(0, decimals + (format == QLatin1String("IncreaseDecimal") ? 1 : -1));
            const QString number = english.toString(percent ? value * 100 : value, 'f', decimals);
            item->setText((currency ? QStringLiteral("$") : QString()) + number
                          + (percent ? QStringLiteral("%") : QString()));
        }
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    });
}

// Colours a block as a table with a bold header row and alternating bands. The start of the
// style's name picks the colours; any other name, or none, gets the first pair.
void SheetDocument::formatAsTable(const QString &style)
{
    QColor header(0x2e, 0x9a, 0x4f);
    QColor band(0xe6, 0xf4, 0xea);
    if (style.startsWith(QLatin1String("Light"))) {
        header = QColor(0x9f, 0xc5, 0xe8);
        band = QColor(0xf0, 0xf6, 0xfc);
    } else if (style.startsWith(QLatin1String("Dark"))) {
        header = QColor(0x33, 0x38, 0x40);
        band = QColor(0xe4, 0xe6, 0xea);
    }
    QTableWidgetSelectionRange range;
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    // A selection of more than one cell is taken as it is, but only its first block.
    if (!ranges.isEmpty() && (ranges.first().rowCount() > 1 || ranges.first().columnCount() > 1)) {
        range = ranges.first();
    } else {
        // The filled block around the top-left corner stands for "the data".
        int rows = 0;
        int columns = 0;
        // Counts down the first column and along the first row up to the first empty cell, so a
        // gap there ends the block. Past the table's edge item() returns null, which also stops
        // the loops.
        while (m_table->item(rows, 0) && !m_table->item(rows, 0)->text().isEmpty())
            ++rows;
        while (m_table->item(0, columns) && !m_table->item(0, columns)->text().isEmpty())
            ++columns;
        if (rows == 0 || columns == 0)
            return;
        range = QTableWidgetSelectionRange(0, 0, rows - 1, columns - 1);
    }
    for (int r = range.topRow(); r <= range.bottomRow(); ++r) {
        for (int c = range.leftColumn(); c <= range.rightColumn(); ++c) {
            QTableWidgetItem *item = cell(r, c);
            const bool isHeader = r == range.topRow();
            // Bands are counted from the block's own top row, so the row under the header is
            // white, the next one coloured, wherever the block lies.
            item->setBackground(isHeader ? header : ((r - range.topRow()) % 2 == 0 ? band : QColor(Qt::white)));
            item->setForeground(isHeader ? QColor(Qt::white) : QColor(Qt::black));
            QFont font = item->font();
            font.setBold(isHeader);
            item->setFont(font);
        }
    }
}

// Puts the first selected block on the clipboard, with tabs between cells and line breaks between
// rows, the form pasteAtCurrent() splits again. Without a selection the clipboard keeps what it
// had.
void SheetDocument::copySelection(bool cut)
{
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    if (ranges.isEmpty())
        return;
    const QTableWidgetSelectionRange range = ranges.first();
    QStringList lines;
    for (int r = range.topRow(); r <= range.bottomRow(); ++r) {
        QStringList cells;
        for (int c = range.leftColumn(); c <= range.rightColumn(); ++c) {
            QTableWidgetItem *item = m_table->item(r, c);
            cells << (item ? item->text() : QString());
            // The text has been taken just before; cutting empties it but leaves the item, so the
            // cell keeps its format.
            if (cut && item)
                item->setText(QString());
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void SheetDocument::pasteAtCurrent()
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    const int top = qMax(0, m_table->currentRow());
    const int left = qMax(0, m_table->currentColumn());
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Fills cells to the right and down from the current one, and drops what would lie beyond the
    // table's edge instead of adding rows or columns. An empty field in the text clears its cell.
    for (int r = 0; r < lines.size() && top + r < m_table->rowCount(); ++r) {
        const QStringList cells = lines.at(r).split(QLatin1Char('\t'));
        for (int c = 0; c < cells.size() && left + c < m_table->columnCount(); ++c)
            cell(top + r, left + c)->setText(cells.at(c));
    }
}

void SheetDocument::updateHeaders()
{
    QStringList names;
    for (int c = 0; c < m_table->columnCount(); ++c)
        names << columnName(c);
    m_table->setHorizontalHeaderLabels(names);
}
