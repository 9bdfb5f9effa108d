/*
 * Checks the application object: its services, the theme presets, the notice widgets get of a
 * theme change, and the colours that follow the theme. The theme belongs to the whole process, so
 * cleanup() returns it to light after each test, and tests that compare light with dark rely on
 * starting there. Widgets hear of a change only after registering with the application, and
 * ThemeWatcher records both the event and the theme in force at that moment.
 */
#include "testmain.h"

#include <vcore/vapplication.h>
#include <vcore/vapptheme.h>
#include <vcore/vdrawhelpfunc.h>

#include <QWidget>

#include <memory>

namespace {

// Counts the theme-change events it receives and what the theme said then.
class ThemeWatcher : public QWidget
{
public:
    int events = 0;
    // Filled while the event is being handled, so it shows whether the new theme was already in
    // place at delivery, not merely afterwards.
    VThemeInfo seen;

protected:
    bool event(QEvent *event) override
    {
        // The event type is the application's own, not one of Qt's named values, hence the cast
        // before comparing.
        if (event->type() == static_cast<QEvent::Type>(VApplication::ThemeChangeEvent)) {
            ++events;
            VApplication::instance()->theme()->getThemeInfo(&seen);
        }
        // The event is passed on even when counted, so the widget keeps its normal handling.
        return QWidget::event(event);
    }
};

} // namespace

class tst_VApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void instanceAndServices();
    void presetFields_data();
    void presetFields();
    void eventReachesRegisteredWidgetsOnly();
    void deletedWidgetIsSkipped();
    void darkPalette();
    void themeColours_data();
    void themeColours();
};

void tst_VApplication::cleanup()
{
    VApplication::instance()->changeTheme(VAppTheme::Light);
}

void tst_VApplication::instanceAndServices()
{
    VApplication *app = VApplication::instance();
    QVERIFY(app);
    // Compares the typed instance with Qt's global pointer: both must be the same object, not two
    // applications.
    QCOMPARE(app, qApp);
    QVERIFY(app->theme());
    QVERIFY(app->translator());
}

void tst_VApplication::presetFields_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("colorMode");
    QTest::addColumn<QString>("fullName");

    // The full name is the theme's name and sub-name joined, and colorMode is the value expected
    // in field 2.
    QTest::newRow("light") << int(VAppTheme::Light) << 0 << QStringLiteral("2016white");
    QTest::newRow("dark") << int(VAppTheme::Dark) << 1 << QStringLiteral("2016black");
}

void tst_VApplication::presetFields()
{
    QFETCH(int, preset);
    QFETCH(int, colorMode);
    QFETCH(QString, fullName);

    VApplication::instance()->changeTheme(preset);
    VThemeInfo info;
    VApplication::instance()->theme()->getThemeInfo(&info);
    QCOMPARE(info.field(0), 2016);
    QCOMPARE(info.field(1), 1);
    QCOMPARE(info.field(2), colorMode);
    QCOMPARE(info.field(3), 0);
    // A negative index is outside the fields and must read as 0.
    QCOMPARE(info.field(-1), 0);
    // The explicit QString gives both sides of the comparison one type, whatever type the +
    // yields.
    QCOMPARE(QString(info.name + info.subName), fullName);
    QCOMPARE(VApplication::instance()->theme()->isDark(), colorMode == 1);
}

void tst_VApplication::eventReachesRegisteredWidgetsOnly()
{
    VApplication *app = VApplication::instance();
    ThemeWatcher registered;
    ThemeWatcher unregistered;
    ThemeWatcher removed;
    app->addThemeChangeWidget(&registered);
    // Registering the same widget twice must not double its events: the count after the first
    // change below is 1, not 2.
    app->addThemeChangeWidget(&registered);
    app->addThemeChangeWidget(&removed);
    app->removeThemeChangeWidget(&removed);

    app->changeTheme(VAppTheme::Dark);
    QCOMPARE(registered.events, 1);
    QCOMPARE(unregistered.events, 0);
    QCOMPARE(removed.events, 0);
    // The theme is switched before the widgets hear of it.
    QCOMPARE(registered.seen.field(2), 1);

    app->changeTheme(VAppTheme::Light);
    QCOMPARE(registered.events, 2);
    QCOMPARE(registered.seen.field(2), 0);
    // The watcher lives on the stack, so it is taken off the list before it goes out of scope.
    app->removeThemeChangeWidget(&registered);
}

void tst_VApplication::deletedWidgetIsSkipped()
{
    VApplication *app = VApplication::instance();
    auto gone = std::make_unique<ThemeWatcher>();
    ThemeWatcher kept;
    app->addThemeChangeWidget(gone.get());
    app->addThemeChangeWidget(&kept);
    // The widget is destroyed while still registered. The next theme change must pass over it
    // without touching the freed object, and still reach the other widget.
    gone.reset();

    app->changeTheme(VAppTheme::Dark);
    QCOMPARE(kept.events, 1);
    app->removeThemeChangeWidget(&kept);
}

void tst_VApplication::darkPalette()
{
    // Read while the theme is light, to prove at the end that a trip to dark and back restores the
    // same window colour.
    const QColor lightWindow = QApplication::palette().color(QPalette::Window);
    VApplication::instance()->changeTheme(VAppTheme::Dark);
    // Lightness runs from 0 to 255, so the two bounds demand a dark window and clearly lighter
    // text, without fixing exact colours.
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 100);
    QVERIFY(QApplication::palette().color(QPalette::WindowText).lightness() > 150);
    VApplication::instance()->changeTheme(VAppTheme::Light);
    QCOMPARE(QApplication::palette().color(QPalette::Window), lightWindow);
}

void tst_VApplication::themeColours_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("lighterInDark");

    // Text turns light on dark; fills, borders and greyed text turn darker.
    // The current row's highlight is the exception: on a dark menu it has
    // to be lighter than the menu to stand out, and its text dark.
    QTest::newRow("task pane") << QStringLiteral("VxTaskPaneContainer") << QStringLiteral("background") << false;
    QTest::newRow("tab bar") << QStringLiteral("VDocTabbarEx") << QStringLiteral("background") << false;
    QTest::newRow("popup") << QStringLiteral("VPopupWidgetEx") << QStringLiteral("background") << false;
    QTest::newRow("popup border") << QStringLiteral("VPopupWidgetEx") << QStringLiteral("border") << false;
    QTest::newRow("menu") << QStringLiteral("VMenuWidget") << QStringLiteral("background") << false;
    QTest::newRow("menu text") << QStringLiteral("VMenuWidget") << QStringLiteral("text") << true;
    QTest::newRow("menu highlight") << QStringLiteral("VMenuWidget") << QStringLiteral("highlight") << true;
    QTest::newRow("menu highlighted text") << QStringLiteral("VMenuWidget") << QStringLiteral("highlightedText")
                                           << false;
    QTest::newRow("menu disabled") << QStringLiteral("VMenuWidget") << QStringLiteral("disabledText") << false;
    QTest::newRow("menu group caption") << QStringLiteral("VMenuWidget") << QStringLiteral("groupText") << true;
}

void tst_VApplication::themeColours()
{
    QFETCH(QString, className);
    QFETCH(QString, property);
    QFETCH(bool, lighterInDark);
    // An invalid colour serves as the fallback, so a class or property the theme does not know
    // fails the isValid() checks instead of passing with a made-up colour.
    const QColor none;

    // This has to come before the change to dark, since the lookup answers for the current theme.
    const QColor light = VDrawHelpFunc::getColorFromTheme(className, property, none);
    VApplication::instance()->changeTheme(VAppTheme::Dark);
    const QColor dark = VDrawHelpFunc::getColorFromTheme(className, property, none);
    QVERIFY(light.isValid());
    QVERIFY(dark.isValid());
    QVERIFY(light != dark);
    // With false expected, dark may be darker or equally light; the check above already rules out
    // the very same colour. With true it must be strictly lighter.
    QCOMPARE(dark.lightness() > light.lightness(), lighterInDark);

    // An unknown property of a known class gives back the caller's fallback, here red.
    QCOMPARE(VDrawHelpFunc::getColorFromTheme(className, QStringLiteral("noSuchProperty"), Qt::red), QColor(Qt::red));
}

TELLBOX_TEST_MAIN(tst_VApplication)

#include "tst_vapplication.moc"
