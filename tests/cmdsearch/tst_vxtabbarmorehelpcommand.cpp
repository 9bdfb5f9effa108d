/*
 * Tests a command that opens a help pane for a keyword. Setting the keyword builds the caption;
 * triggering the command emits triggered(QString), then writes the keyword to the main window's
 * command named TpQAndA and runs it. RecordingCommand plays that pane command and notes the
 * keyword it finds at each run. The tests register it with a window's commands() before they
 * trigger, then compare its runs with what the signal carried. Others cover the caption's
 * translation, the meta-object and the cases in which there is no pane command to run.
 */
#include "testmain.h"

#include "cmdsearch/vxtabbarmorehelpcommand.h"

#include <vcore/vcommandfactoryitem.h>
#include <vcore/vcommands.h>
#include <vcore/vxmainwindow.h>

#include <QMetaMethod>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTranslator>

#include <memory>

namespace {

// Stands in for the help Q&A pane command: notes the keyword it was run with.
class RecordingCommand : public VCommand
{
public:
    using VCommand::VCommand;

    // Does not call the base class, so a run has no effect beyond the note. The keyword is a
    // dynamic property that setProperty() creates; until then it reads as an empty string.
    void trigger() override { runs.append(property("keyword").toString()); }

    QStringList runs;
};

// Translates the help-on caption, and only in the context the add-on's
// visible texts use.
class CaptionTranslator : public QTranslator
{
public:
    // A translator that has loaded no file reports itself empty, and installTranslator() returns
    // false for an empty one.
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QObject") == 0 && qstrcmp(sourceText, "Help on \"%1\"") == 0)
            return QStringLiteral("Hilfe zu \u201e%1\u201c");
        // A null string makes Qt go on to the next translator and at last to the source text.
        return QString();
    }
};

} // namespace

class tst_VxTabbarMoreHelpCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void metaObjectLayout();
    void caption_data();
    void caption();
    void captionTranslated();
    void sameKeywordLeavesCaption();
    void keywordProperty();
    void runOpensQAndA();
    void runUsesCurrentKeyword();
    void runReachesItsOwnMainWindow_data();
    void runReachesItsOwnMainWindow();
    void runDoesNothingElse();
    void runWithoutQAndA_data();
    void runWithoutQAndA();
};

// Pins the class's own part of the meta-object: one method, the signal triggered(QString) with its
// parameter named key, and one property, keyword. Counting from methodOffset() and
// propertyOffset() leaves out what is inherited, so adding a slot, an invokable method or a second
// property fails here.
void tst_VxTabbarMoreHelpCommand::metaObjectLayout()
{
    const QMetaObject *meta = &VxTabbarMoreHelpCommand::staticMetaObject;
    QCOMPARE(meta->superClass(), &VTriggerCommand::staticMetaObject);
    QCOMPARE(meta->methodCount() - meta->methodOffset(), 1);
    const QMetaMethod triggered = meta->method(meta->methodOffset());
    QCOMPARE(triggered.methodType(), QMetaMethod::Signal);
    QCOMPARE(triggered.methodSignature(), QByteArray("triggered(QString)"));
    QCOMPARE(triggered.parameterNames(), QList<QByteArray>{"key"});
    QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 1);
    QCOMPARE(QByteArray(meta->property(meta->propertyOffset()).name()), QByteArray("keyword"));
}

void tst_VxTabbarMoreHelpCommand::caption_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("caption");

    QTest::newRow("keyword") << "table" << "Help on \"table\"";
    // The first setKeyword() has to build the caption even for an empty keyword; skipping it as
    // unchanged would leave the text empty.
    QTest::newRow("empty on a fresh command") << "" << "Help on \"\"";
    // The %2 comes in with the keyword and must stay as it is, not be taken for a placeholder.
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

void tst_VxTabbarMoreHelpCommand::captionTranslated()
{
    CaptionTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    VxTabbarMoreHelpCommand command(nullptr, nullptr);
    command.setKeyword(QStringLiteral("Tabelle"));
    // The translator goes before the caption is read, so the German text shows that setKeyword()
    // translates and stores it at that moment.
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(command.text(), QStringLiteral("Hilfe zu \u201eTabelle\u201c"));
}

// Setting the keyword the command already holds must not rebuild the caption, so a text set by
// other code survives; a different keyword replaces it.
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

    // setProperty() returns true for a declared property that took the value; for an undeclared
    // name it would create a dynamic property and return false. Writing this way has to update the
    // caption just as setKeyword() does.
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
    // The signal is delivered directly, inside trigger(), so the lambda reads the pane command's
    // property as it stands at that moment.
    connect(&command, &VxTabbarMoreHelpCommand::triggered, this,
            [&](const QString &key) { keywordSeenBySignal << key << qanda.property("keyword").toString(); });

    command.trigger();
    // The second run finds the keyword the first one left on the pane command, as it is not
    // cleared after a run.
    command.trigger();

    // The signal comes first, before the pane command hears of the keyword.
    QCOMPARE(keywordSeenBySignal, (QStringList{"page break", QString(), "page break", "page break"}));
    QCOMPARE(qanda.runs, (QStringList{"page break", "page break"}));
}

void tst_VxTabbarMoreHelpCommand::runUsesCurrentKeyword()
{
    VxMainWindow window;
    RecordingCommand qanda(&window, nullptr);
    window.commands()->addCommand(QStringLiteral("TpQAndA"), &qanda);
    VxTabbarMoreHelpCommand command(&window, nullptr);
    QSignalSpy spy(&command, &VxTabbarMoreHelpCommand::triggered);

    // No keyword has been set yet; the run still goes through and hands over an empty one.
    command.trigger();
    command.setKeyword(QStringLiteral("table"));
    command.trigger();
    command.setKeyword(QStringLiteral("chart"));
    command.trigger();

    QCOMPARE(qanda.runs, (QStringList{QString(), "table", "chart"}));
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(1).first().toString(), QStringLiteral("table"));
    QCOMPARE(spy.at(2).first().toString(), QStringLiteral("chart"));
    // The pane command reads the keyword as text.
    QCOMPARE(qanda.property("keyword").userType(), int(QMetaType::QString));
}

void tst_VxTabbarMoreHelpCommand::runReachesItsOwnMainWindow_data()
{
    QTest::addColumn<QString>("owner");

    QTest::newRow("main window as host") << "window";
    // As the search box's own instance: host and parent are a widget that
    // sits inside the main window.
    QTest::newRow("widget of the main window as host") << "widget";
    QTest::newRow("made by the factory for the main window") << "factory";
}

void tst_VxTabbarMoreHelpCommand::runReachesItsOwnMainWindow()
{
    QFETCH(QString, owner);

    // Both windows have a pane command under the same name, so a lookup that ignored the host
    // could reach the wrong one.
    VxMainWindow first;
    VxMainWindow second;
    RecordingCommand firstQAndA(&first, nullptr);
    RecordingCommand secondQAndA(&second, nullptr);
    first.commands()->addCommand(QStringLiteral("TpQAndA"), &firstQAndA);
    second.commands()->addCommand(QStringLiteral("TpQAndA"), &secondQAndA);
    QWidget *bar = new QWidget(&second);

    std::unique_ptr<VCommand> command;
    if (owner == QLatin1String("window")) {
        command.reset(new VxTabbarMoreHelpCommand(&second, nullptr));
    } else if (owner == QLatin1String("widget")) {
        command.reset(new VxTabbarMoreHelpCommand(bar, nullptr));
    } else {
        // The factory item returns its product as a VCommand; the qobject_cast below checks that
        // it made the right class.
        VCommandFactoryItem<VxTabbarMoreHelpCommand, VxMainWindow> item(QStringLiteral("VxTabbarMoreHelpCommand"),
                                                                          QStringLiteral("VxMainWindow"));
        command.reset(item.create(&second, nullptr));
    }
    auto *moreHelp = qobject_cast<VxTabbarMoreHelpCommand *>(command.get());
    QVERIFY(moreHelp);
    QVERIFY(moreHelp->text().isEmpty());
    // The host writes the keyword through the property.
    QVERIFY(moreHelp->setProperty("keyword", QStringLiteral("margins")));
    moreHelp->trigger();

    QCOMPARE(secondQAndA.runs, QStringList{"margins"});
    QVERIFY(firstQAndA.runs.isEmpty());
}

void tst_VxTabbarMoreHelpCommand::runDoesNothingElse()
{
    VxMainWindow window;
    RecordingCommand qanda(&window, nullptr);
    window.commands()->addCommand(QStringLiteral("TpQAndA"), &qanda);
    VxTabbarMoreHelpCommand command(&window, nullptr);
    command.setKeyword(QStringLiteral("table"));
    // The host command's own action would announce the run to the host's
    // listeners without the keyword.
    QSignalSpy plainRun(&command, &VCommand::triggered);
    QSignalSpy keyedRun(&command, &VxTabbarMoreHelpCommand::triggered);

    command.trigger();

    QCOMPARE(keyedRun.count(), 1);
    QCOMPARE(plainRun.count(), 0);
    QCOMPARE(qanda.runs.size(), 1);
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
    // A different command is registered, to show that the name decides and that no other command
    // is run in place of the pane command.
    window.commands()->addCommand(QStringLiteral("TpFeedback"), &other);
    QObject plainHost;

    // With a plain QObject as host there is no main window to look in; the signal must still be
    // sent, with the keyword.
    VxTabbarMoreHelpCommand command(mainWindow ? static_cast<QObject *>(&window) : &plainHost, nullptr);
    command.setKeyword(QStringLiteral("table"));
    QSignalSpy spy(&command, &VxTabbarMoreHelpCommand::triggered);
    command.trigger();

    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toString(), QStringLiteral("table"));
    QVERIFY(other.runs.isEmpty());
    // An invalid variant means that the property was not written: setProperty() would have created
    // it.
    QVERIFY(!other.property("keyword").isValid());
}

TELLBOX_TEST_MAIN(tst_VxTabbarMoreHelpCommand)

#include "tst_vxtabbarmorehelpcommand.moc"
