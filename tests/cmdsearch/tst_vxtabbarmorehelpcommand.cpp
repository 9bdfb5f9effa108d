#include "testmain.h"

#include "cmdsearch/vxtabbarmorehelpcommand.h"

#include <vcore/vcommands.h>
#include <vcore/vxmainwindow.h>

#include <QMetaProperty>
#include <QSignalSpy>

namespace {

// Stands in for the help Q&A pane command: notes the keyword it was run with.
class RecordingCommand : public VCommand
{
public:
    using VCommand::VCommand;

    void trigger() override { runs.append(property("keyword").toString()); }

    QStringList runs;
};

} // namespace

class tst_VxTabbarMoreHelpCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void caption_data();
    void caption();
    void sameKeywordLeavesCaption();
    void keywordProperty();
    void runOpensQAndA();
    void runWithoutQAndA_data();
    void runWithoutQAndA();
};

void tst_VxTabbarMoreHelpCommand::caption_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("caption");

    QTest::newRow("keyword") << "table" << "Help on \"table\"";
    QTest::newRow("empty on a fresh command") << "" << "Help on \"\"";
    QTest::newRow("placeholder-like keyword") << "%2 x" << "Help on \"%2 x\"";
}

void tst_VxTabbarMoreHelpCommand::caption()
{
    QFETCH(QString, keyword);
    QFETCH(QString, caption);

    VxTabbarMoreHelpCommand command(nullptr, nullptr);
    QVERIFY(command.text().isEmpty());
    command.setKeyword(keyword);
    QCOMPARE(command.keyword(), keyword);
    QCOMPARE(command.text(), caption);
}

void tst_VxTabbarMoreHelpCommand::sameKeywordLeavesCaption()
{
    VxTabbarMoreHelpCommand command(nullptr, nullptr);
    command.setKeyword(QStringLiteral("table"));
    command.setText(QStringLiteral("changed elsewhere"));

    command.setKeyword(QStringLiteral("table"));
    QCOMPARE(command.text(), QStringLiteral("changed elsewhere"));

    command.setKeyword(QStringLiteral("chart"));
    QCOMPARE(command.text(), QStringLiteral("Help on \"chart\""));
}

void tst_VxTabbarMoreHelpCommand::keywordProperty()
{
    VxTabbarMoreHelpCommand command(nullptr, nullptr);
    const QMetaObject *meta = command.metaObject();
    const QMetaProperty keyword = meta->property(meta->indexOfProperty("keyword"));
    QVERIFY(keyword.isValid());
    QVERIFY(keyword.isWritable());
    QVERIFY(keyword.isStored());
    QVERIFY(keyword.isScriptable());
    QVERIFY(keyword.isDesignable());

    QVERIFY(command.setProperty("keyword", QStringLiteral("chart")));
    QCOMPARE(command.keyword(), QStringLiteral("chart"));
    QCOMPARE(command.text(), QStringLiteral("Help on \"chart\""));
}

void tst_VxTabbarMoreHelpCommand::runOpensQAndA()
{
    VxMainWindow window;
    RecordingCommand qanda(&window, nullptr);
    window.commands()->addCommand(QStringLiteral("TpQAndA"), &qanda);

    VxTabbarMoreHelpCommand command(&window, nullptr);
    command.setKeyword(QStringLiteral("page break"));
    QStringList keywordSeenBySignal;
    connect(&command, &VxTabbarMoreHelpCommand::triggered, this,
            [&](const QString &key) { keywordSeenBySignal << key << qanda.property("keyword").toString(); });

    command.trigger();
    command.trigger();

    // The signal comes first, before the pane command hears of the keyword.
    QCOMPARE(keywordSeenBySignal, (QStringList{"page break", QString(), "page break", "page break"}));
    QCOMPARE(qanda.runs, (QStringList{"page break", "page break"}));
}

void tst_VxTabbarMoreHelpCommand::runWithoutQAndA_data()
{
    QTest::addColumn<bool>("mainWindow");

    QTest::newRow("main window without the pane command") << true;
    QTest::newRow("no main window") << false;
}

void tst_VxTabbarMoreHelpCommand::runWithoutQAndA()
{
    QFETCH(bool, mainWindow);

    VxMainWindow window;
    RecordingCommand other(&window, nullptr);
    window.commands()->addCommand(QStringLiteral("TpFeedback"), &other);
    QObject plainHost;

    VxTabbarMoreHelpCommand command(mainWindow ? static_cast<QObject *>(&window) : &plainHost, nullptr);
    command.setKeyword(QStringLiteral("table"));
    QSignalSpy spy(&command, &VxTabbarMoreHelpCommand::triggered);
    command.trigger();

    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toString(), QStringLiteral("table"));
    QVERIFY(other.runs.isEmpty());
    QVERIFY(!other.property("keyword").isValid());
}

TELLBOX_TEST_MAIN(tst_VxTabbarMoreHelpCommand)

#include "tst_vxtabbarmorehelpcommand.moc"
