/*
 * Runs spreadsheet commands by name on a SheetDocument and compares the texts left in its
 * QTableWidget. Each test loads a sample, makes one cell current, calls execute and reads the
 * items back. The current cell is how a test tells a command where to work, so it has to be set
 * after loading and before execute. The data functions supply the cases, and each case starts from
 * a new document.
 */
#include "testmain.h"

#include "sheetdocument.h"

#include <QTableWidget>

class TestSheetDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void autoSum_data();
    void autoSum();
    void numberFormats_data();
    void numberFormats();
    void sortKeepsHeaderRow_data();
    void sortKeepsHeaderRow();
};

void TestSheetDocument::autoSum_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<int>("sumRow");
    QTest::addColumn<QString>("sum");

    // The budget sample: Q1 in column B, rows 2 to 9 (indexes 1 to 8).
    QTest::newRow("on a filled cell, below its run") << 1 << 1 << true << 9 << "123,700";
    QTest::newRow("on the empty cell under the run") << 9 << 1 << true << 9 << "123,700";
    // The start cell lies in the middle of the run, yet the sum still belongs in row 9, below the
    // whole run.
    QTest::newRow("totals column") << 4 << 5 << true << 9 << "508,200";
    // With no numbers to add, execute has to return false and row 9 must show no text.
    QTest::newRow("column of names") << 1 << 0 << false << 9 << "";
}

void TestSheetDocument::autoSum()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, applied);
    QFETCH(int, sumRow);
    QFETCH(QString, sum);

    SheetDocument sheet;
    sheet.loadSample(0);
    sheet.table()->setCurrentCell(row, column);
    QCOMPARE(sheet.execute(QStringLiteral("AutoSum")), applied);
    // A cell that was never filled has no item, so a null pointer counts as empty text here.
    const QTableWidgetItem *result = sheet.table()->item(sumRow, column);
    QCOMPARE(result ? result->text() : QString(), sum);
}

void TestSheetDocument::numberFormats_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("currency") << "CurrencyFormat" << "12,000" << "$12,000.00";
    QTest::newRow("percent") << "PercentFormat" << "0.25" << "25%";
    QTest::newRow("comma") << "CommaStyle" << "1234.5" << "1,234.50";
    QTest::newRow("more decimals") << "IncreaseDecimal" << "12,000" << "12,000.0";
    QTest::newRow("fewer decimals keep the sign") << "DecreaseDecimal" << "$1.50" << "$1.5";
    QTest::newRow("more decimals on a percentage") << "IncreaseDecimal" << "25%" << "25.0%";
    // The test body expects execute to return true for this case as well; only the text must stay
    // as it was.
    QTest::newRow("text is left alone") << "CurrencyFormat" << "Rent" << "Rent";
}

void TestSheetDocument::numberFormats()
{
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, after);

    SheetDocument sheet;
    sheet.loadSample(-1);
    // The table takes ownership of the item.
    sheet.table()->setItem(3, 2, new QTableWidgetItem(before));
    sheet.table()->setCurrentCell(3, 2);
    QVERIFY(sheet.execute(command));
    QCOMPARE(sheet.table()->item(3, 2)->text(), after);
}

void TestSheetDocument::sortKeepsHeaderRow_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("column");
    // The captions expected in column 0 of rows 1 and 8, whichever column is sorted by.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("numbers ascending") << "SortAscending" << 1 << "Utilities" << "Salaries";
    QTest::newRow("numbers descending") << "SortDescending" << 1 << "Salaries" << "Utilities";
    QTest::newRow("names ascending") << "SortAscending" << 0 << "Equipment" << "Utilities";
}

void TestSheetDocument::sortKeepsHeaderRow()
{
    QFETCH(QString, command);
    QFETCH(int, column);
    QFETCH(QString, first);
    QFETCH(QString, last);

    SheetDocument sheet;
    sheet.loadSample(0);
    // The current cell lies in a data row, and its column is the one to sort by.
    sheet.table()->setCurrentCell(2, column);
    QVERIFY(sheet.execute(command));
    QCOMPARE(sheet.table()->item(0, 0)->text(), QStringLiteral("Category"));
    QCOMPARE(sheet.table()->item(1, 0)->text(), first);
    QCOMPARE(sheet.table()->item(8, 0)->text(), last);
    // Whole rows move: Salaries keeps its own Q1 figure.
    for (int r = 1; r <= 8; ++r) {
        if (sheet.table()->item(r, 0)->text() == QLatin1String("Salaries"))
            QCOMPARE(sheet.table()->item(r, 1)->text(), QStringLiteral("84,000"));
    }
}

TELLBOX_TEST_MAIN(TestSheetDocument)

#include "tst_sheetdocument.moc"
