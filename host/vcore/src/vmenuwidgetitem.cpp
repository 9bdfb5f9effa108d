/*
 * Presents a command as a menu row: it measures and paints the caption, icon and shortcut, and
 * turns mouse input into a choice. The command's changed signal drives every refresh, and the
 * command's destruction takes the row with it. The menu holds which row is current, so highlight
 * and colours are worked out from it at paint time. Measuring and painting run through
 * rowSizeHint() and paintRow(), which must use the same lengths and take the trailing text as an
 * argument so that subclasses can vary it.
 */
#include <vcore/vmenuwidgetitem.h>

#include <vcore/vcommand.h>
#include <vcore/vdpiscale.h>
#include <vcore/vdrawhelpfunc.h>
#include <vcore/vmenuwidget.h>

#include <QMouseEvent>
#include <QPainter>

namespace {

// Shared by measuring and drawing, so "&Open" is both sized and shown as "Open".
const int textFlags = Qt::TextSingleLine | Qt::TextHideMnemonic;

} // namespace

VMenuWidgetItem::VMenuWidgetItem(VCommand *command, VMenuWidget *menu)
    : QWidget(menu)
    , m_command(command)
    , m_menu(menu)
{
    // Rows keep their height however tall the menu gets.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (!command)
        return;
    // Only hiding needs a call: a child that was not hidden appears together with its parent.
    if (!command->isVisible())
        setVisible(false);
    // The row paints its caption; a screen reader reads it from here.
    setAccessibleName(command->text());
    connect(command, &VCommand::changed, this, [this] {
        if (!m_command)
            return;
        setAccessibleName(m_command->text());
        // isHidden() is the row's own flag, not set merely because the menu is closed. Equal
        // values here mean the row contradicts its command.
        if (m_command->isVisible() == isHidden())
            setVisible(m_command->isVisible());
        // Runs after the visibility change, which isSelectable() reads. A current row that can no
        // longer be chosen gives up its place.
        if (m_menu && isCurrent() && !isSelectable())
            m_menu->setCurrentItem(nullptr);
        updateGeometry();
        update();
    });
    // Later, not now: the row may be running the command that goes away.
    connect(command, &QObject::destroyed, this, [this] {
        hide();
        deleteLater();
    });
}

VMenuWidgetItem::~VMenuWidgetItem() = default;

VCommand *VMenuWidgetItem::command() const
{
    return m_command.data();
}

VMenuWidget *VMenuWidgetItem::menu() const
{
    return m_menu.data();
}

bool VMenuWidgetItem::isSelectable() const
{
    // Tests isHidden() rather than isVisible(), so a row can count as selectable before its menu
    // is on screen.
    return m_command && m_command->isVisible() && m_command->isEnabled() && !isHidden();
}

bool VMenuWidgetItem::isCurrent() const
{
    return m_menu && m_menu->currentItem() == this;
}

void VMenuWidgetItem::activate()
{
    if (!isSelectable())
        return;
    // Running the command may close, and so free, the menu.
    QPointer<VMenuWidget> menu = m_menu;
    // m_menu belongs to this row, which may go with the menu, so only the local pointer is read
    // after this call.
    m_command->trigger();
    if (menu)
        menu->closeMenu();
}

QSize VMenuWidgetItem::sizeHint() const
{
    return rowSizeHint(shortcutText());
}

void VMenuWidgetItem::enterEvent(QEvent *event)
{
    // Moving onto a disabled row leaves the previous current row in place.
    if (m_menu && isSelectable())
        m_menu->setCurrentItem(this);
    QWidget::enterEvent(event);
}

void VMenuWidgetItem::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the place of release counts; a release outside the row or on a disabled row goes to the
    // base class.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && isSelectable()) {
        if (m_menu)
            m_menu->setCurrentItem(this);
        activate();
        // The row may be gone after activate(), so the base handler is not called.
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void VMenuWidgetItem::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    paintRow(&painter, shortcutText());
}

void VMenuWidgetItem::paintRow(QPainter *painter, const QString &trailing) const
{
    const QRect area = rect();
    const bool selectable = isSelectable();
    if (selectable && isCurrent())
        painter->fillRect(area, themeColor(QStringLiteral("highlight")));
    if (!m_command)
        return;

    const int margin = dpiScaledLength(8);
    const int iconSide = dpiScaledLength(16);
    const QRect iconRect(area.left() + margin, area.top() + (area.height() - iconSide) / 2, iconSide, iconSide);
    m_command->icon().paint(painter, iconRect, Qt::AlignCenter, selectable ? QIcon::Normal : QIcon::Disabled);

    painter->setPen(themeColor(foregroundRole()));
    // right() is the last pixel inside the icon, hence the + 1. With unscaled lengths the icon
    // covers x 8 to 23 and the text starts at 23 + 1 + 8 = 32.
    QRect textRect = area.adjusted(iconRect.right() + 1 + margin - area.left(), 0, -dpiScaledLength(12), 0);
    if (!trailing.isEmpty()) {
        const int trailingWidth = fontMetrics().horizontalAdvance(trailing);
        // Drawn without the mnemonic flag, so a shortcut that contains an ampersand keeps it.
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine, trailing);
        textRect.setRight(textRect.right() - trailingWidth - dpiScaledLength(24));
    }
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | textFlags, m_command->text());
}

QSize VMenuWidgetItem::rowSizeHint(const QString &trailing) const
{
    const QFontMetrics metrics = fontMetrics();
    const QString text = m_command ? m_command->text() : QString();
    // Mirrors paintRow(): unscaled, a caption 100 wide needs 8 + 16 + 8 + 100 + 12 = 144, and a
    // shortcut 50 wide adds 24 + 50, giving 218.
    int width = dpiScaledLength(8) + dpiScaledLength(16) + dpiScaledLength(8) + metrics.size(textFlags, text).width() + dpiScaledLength(12);
    if (!trailing.isEmpty())
        width += dpiScaledLength(24) + metrics.horizontalAdvance(trailing);
    return QSize(width, qMax(dpiScaledLength(26), metrics.height() + dpiScaledLength(8)));
}

QString VMenuWidgetItem::shortcutText() const
{
    return m_command ? m_command->shortcut().toString(QKeySequence::NativeText) : QString();
}

QString VMenuWidgetItem::foregroundRole() const
{
    // Tested first, so a disabled row keeps its disabled colour even while it is current.
    if (!isSelectable())
        return QStringLiteral("disabledText");
    return isCurrent() ? QStringLiteral("highlightedText") : QStringLiteral("text");
}

QColor VMenuWidgetItem::themeColor(const QString &property) const
{
    QColor fallback;
    if (property == QLatin1String("highlight"))
        fallback = palette().color(QPalette::Active, QPalette::Highlight);
    else if (property == QLatin1String("highlightedText"))
        fallback = palette().color(QPalette::Active, QPalette::HighlightedText);
    else if (property == QLatin1String("groupText"))
        fallback = palette().color(QPalette::Active, QPalette::Text);
    else if (property == QLatin1String("disabledText"))
        fallback = palette().color(QPalette::Disabled, QPalette::Text);
    else if (property == QLatin1String("background"))
        fallback = palette().color(QPalette::Base);
    else
        fallback = palette().color(QPalette::Active, QPalette::Text);
    // Looked up under the menu's class name, with the palette colour chosen above as the fallback.
    return VDrawHelpFunc::getColorFromTheme(QStringLiteral("VMenuWidget"), property, fallback);
}
