/*
 * Builds the catalogue side panel and keeps it in step with the editor store. User actions such as
 * typing, picking a category chip, choosing a row or clicking its star only call the store; its
 * change signals then lead back to refresh(), which reads the whole filter state again and updates
 * the widgets. The visible entries go to a list model, a delegate paints them from the model's
 * roles, and the view turns clicks and keys into either a chosen entry or a star click. A change
 * of the pending placement takes a shorter path and only repaints the rows. The store may be null,
 * in which case the panel is built but stays unfilled.
 */
#include "ui/panels/catalog_panel.h"

#include "editor/app_resources.h"
#include "editor/editor_store.h"
#include "editor/language.h"
#include "ui/controls/action_button.h"
#include "ui/controls/native_popup.h"
#include "ui/controls/studio_style.h"
#include "ui/controls/symbol_view.h"
#include "ui/icons/object_icon.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    // Gives the struct a static tr(), so the widgets below can translate without a Q_OBJECT of
    // their own. The context must stay the same as in the QT_TRANSLATE_NOOP calls further down, or
    // those category names would no longer be found.
    Q_DECLARE_TR_FUNCTIONS(CatalogPanel)
};
} // namespace

namespace {

// The delegate's fixed offsets rely on this height: the 32 pixel icon box is centred with 7 pixels
// above and below, and the two text lines run from 6 to 24 and from 24 to 39.
constexpr int rowHeight = 46;

void setSecondary(QWidget* widget) {
    StudioStyle::markSecondary(widget);
}

// A category chip: a rounded field with the name, mint and green while chosen.
class CategoryChip : public QAbstractButton {
public:
    CategoryChip(const QString& name, QWidget* parent) : QAbstractButton(parent) {
        setText(name);
        setAccessibleName(name);
        setCheckable(true);
        // Reachable with the Tab key, while a mouse click leaves the focus where it was, for
        // example in the search field.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        // Measured in the demi-bold font of the chosen state even while the chip is not chosen, so
        // choosing it never needs more width. The extra 14 pixels are the 7 pixel text inset on
        // both sides in paintEvent.
        QFontMetrics metrics(StudioStyle::font(11, QFont::DemiBold));
        return {metrics.horizontalAdvance(text()) + 14, metrics.height() + 14};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::WindowText);
        fill.setAlphaF(0.035f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isChecked() ? StudioStyle::mint() : fill);
        painter.drawRoundedRect(QRectF(rect()), 7, 7);
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
            painter.setBrush(Qt::NoBrush);
            // The ring is drawn one pixel inside the edge so that its 1.5 pixel pen is not clipped
            // by the widget, with the radius reduced from 7 to 6 to follow the fill's corner.
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        }
        painter.setFont(StudioStyle::font(11, isChecked() ? QFont::DemiBold : QFont::Normal));
        painter.setPen(isChecked() ? StudioStyle::green() : palette().color(QPalette::WindowText));
        painter.drawText(QRectF(rect()).adjusted(7, 0, -7, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

// A borderless caption-sized button in the accent colour.
class LinkButton : public QPushButton {
public:
    LinkButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
        setFont(StudioStyle::caption());
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }
    // The default hint would include the style's push button padding; paintEvent draws only the
    // text, so the text size with a small margin is enough.
    QSize sizeHint() const override { return QFontMetrics(font()).size(0, text()) + QSize(6, 4); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(isDown() ? QPalette::WindowText : QPalette::Link));
        painter.drawText(rect(), Qt::AlignCenter, text());
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
            // A one pixel pen draws a rectangle's right and bottom lines just outside its size, so
            // both are pulled in by one to stay visible.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
};

// The templates button: grid symbol, title, number of templates and a chevron.
class TemplatesButton : public QAbstractButton {
public:
    explicit TemplatesButton(QWidget* parent) : QAbstractButton(parent) {
        setText(Text::tr("Projektvorlagen"));
        setAccessibleName(Text::tr("Projektvorlagen"));
        // The number it shows, for assistive technology too.
        setAccessibleDescription(QString::number(editor::AppResources::usableTemplates().size()));
        setFocusPolicy(Qt::TabFocus);
        // Makes Qt repaint the button when the pointer enters or leaves; without it the
        // underMouse() tint in paintEvent could stay out of date.
        setAttribute(Qt::WA_Hover);
        setFixedHeight(36);
    }
    QSize sizeHint() const override { return {200, 36}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = QRectF(rect());
        QColor fill = palette().color(QPalette::WindowText);
        // Pressed wins over hovered, and hovered over idle. The tint is the text colour at low
        // opacity, so it follows the palette.
        fill.setAlphaF(isDown() ? 0.10f : underMouse() ? 0.07f : 0.045f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(bounds, 8, 8);
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(bounds.adjusted(1, 1, -1, -1), 7, 7);
        }
        const QColor text = palette().color(QPalette::WindowText);
        const double middle = bounds.center().y();
        StudioStyle::paintSymbol(painter, "square.grid.2x2", QRectF(10, middle - 8, 16, 16),
                                 StudioStyle::green());
        painter.setFont(StudioStyle::font(12, QFont::Medium));
        painter.setPen(text);
        // The horizontal layout is fixed from both ends. At a width of 200 the title has 34 to
        // 154, the number ends at 170 and the chevron covers 176 to 188.
        painter.drawText(QRectF(34, 0, bounds.width() - 80, bounds.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, Text::tr("Projektvorlagen"));
        painter.setFont(StudioStyle::caption());
        painter.setPen(StudioStyle::secondary(palette()));
        // The number is read back from the accessible description set in the constructor, so the
        // painted and the announced value cannot differ. It is counted once, when the button is
        // created.
        painter.drawText(QRectF(0, 0, bounds.width() - 30, bounds.height()),
                         Qt::AlignRight | Qt::AlignVCenter, accessibleDescription());
        StudioStyle::paintSymbol(painter, "chevron.right", QRectF(bounds.width() - 24, middle - 6, 12, 12),
                                 StudioStyle::secondary(palette()));
    }
};

// One catalogue row: icon on mint, name, size text and the favourite star.
class CatalogDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The same size for every index, which the view's setUniformItemSizes(true) depends on. A
    // height that varies by row would need that setting removed.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {200, rowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The painter is shared with the other rows, so pen, brush, font and render hints are put
        // back by the restore() at the end. An early return in between would leak them.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF row = QRectF(option.rect);
        const QPalette& palette = option.palette;
        // The entry being placed keeps its mint background even under the pointer, as hover is
        // only looked at otherwise. The focus ring below is independent and can appear on top of
        // either.
        if (index.data(CatalogListModel::PendingRole).toBool()) {
            QColor mint = StudioStyle::mint();
            mint.setAlphaF(0.7f);
            painter->setPen(Qt::NoPen);
            painter->setBrush(mint);
            painter->drawRoundedRect(row, 8, 8);
        } else if (option.state & QStyle::State_MouseOver) {
            QColor hover = palette.color(QPalette::WindowText);
            hover.setAlphaF(0.04f);
            painter->setPen(Qt::NoPen);
            painter->setBrush(hover);
            painter->drawRoundedRect(row, 8, 8);
        }
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(palette.color(QPalette::Highlight), 1.2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(row.adjusted(1, 1, -1, -1), 7, 7);
        }

        QRectF iconBox(row.left() + 6, row.center().y() - 16, 32, 32);
        QColor mint = StudioStyle::mint();
        mint.setAlphaF(0.5f);
        painter->setPen(Qt::NoPen);
        painter->setBrush(mint);
        painter->drawRoundedRect(iconBox, 7, 7);
        const std::string type = index.data(CatalogListModel::TypeRole).toString().toStdString();
        // The 20 pixel icon sits 6 pixels inside the 32 pixel box on every side, which centres it.
        ObjectIcon::paint(*painter, type, iconBox.topLeft() + QPointF(6, 6), 20, StudioStyle::green());

        const double textLeft = iconBox.right() + 9;
        // Leaves 30 pixels at the right for the star. In a row 200 wide the text starts at 47 and
        // gets 123 pixels. The lower bound of 1 keeps the width positive when the panel is very
        // narrow.
        const double textWidth = std::max(1.0, row.right() - 30 - textLeft);
        QFont nameFont = StudioStyle::font(12, QFont::Medium);
        painter->setFont(nameFont);
        painter->setPen(palette.color(QPalette::WindowText));
        const QString name = QFontMetricsF(nameFont).elidedText(index.data(Qt::DisplayRole).toString(),
                                                                Qt::ElideRight, textWidth);
        painter->drawText(QRectF(textLeft, row.top() + 6, textWidth, 18), Qt::AlignLeft | Qt::AlignVCenter,
                          name);
        painter->setFont(StudioStyle::font(10));
        painter->setPen(StudioStyle::secondary(palette));
        painter->drawText(QRectF(textLeft, row.top() + 24, textWidth, 15), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(CatalogListModel::SizeTextRole).toString());

        const bool favourite = index.data(CatalogListModel::FavoriteRole).toBool();
        QColor starColor = StudioStyle::secondary(palette);
        starColor.setAlphaF(0.35f);
        // The position belongs together with CatalogListView::starRect(), which is a slightly
        // larger area around this 16 pixel symbol. Move both together, or clicks will miss the
        // visible star.
        StudioStyle::paintSymbol(*painter, favourite ? "star.fill" : "star",
                                 QRectF(row.right() - 26, row.center().y() - 8, 16, 16),
                                 favourite ? StudioStyle::orange() : starColor);
        painter->restore();
    }
};

} // namespace

// --- Model -----------------------------------------------------------------------------------------

CatalogListModel::CatalogListModel(editor::EditorStore* store, QObject* parent)
    : QAbstractListModel(parent), m_store(store) {}

// Resets the model only when the list really differs. A reset makes the view drop its current row
// and invalidates persistent indexes, which would be disruptive after a mere change of favourite.
// An equal list still gets a repaint, because the star state comes from the store and is not part
// of the comparison.
void CatalogListModel::setEntries(std::vector<core::CatalogEntry> entries) {
    if (entries == m_entries) {
        refreshLook();
        return;
    }
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

void CatalogListModel::refreshLook() {
    // Names no roles, so views treat all of them as changed and read favourite and pending state
    // again. An empty model is skipped because it has no first or last row to report.
    if (!m_entries.empty()) emit dataChanged(index(0), index(int(m_entries.size()) - 1));
}

int CatalogListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: only the invisible root has rows, and a valid parent, being an entry, has
    // none.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QString CatalogListModel::sizeText(const core::CatalogEntry& entry) {
    // Uses the application's default locale for the decimal sign. Values of 1.2, 0.8 and 0.75 give
    // "1,20 × 0,80 × 0,75 m" in German and points instead of commas in English.
    const QLocale locale;
    return QStringLiteral("%1 × %2 × %3 m")
        .arg(locale.toString(entry.w, 'f', 2), locale.toString(entry.d, 'f', 2),
             locale.toString(entry.h, 'f', 2));
}

QVariant CatalogListModel::data(const QModelIndex& index, int role) const {
    // The row is checked against the current list, so an index kept from a longer list yields an
    // empty value and does not read past the end.
    if (!index.isValid() || index.row() >= int(m_entries.size())) return {};
    const core::CatalogEntry& entry = m_entries[std::size_t(index.row())];
    // Favourite and pending state are looked up in the store on each call and not cached here.
    // That is why a change in the store needs refreshLook() but no new entries. Without a store
    // both are false.
    const bool favourite = m_store && m_store->favorites().contains(entry.type);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QString::fromStdString(editor::shownName(entry.name));
    case Qt::AccessibleDescriptionRole:
        return sizeText(entry) + (favourite ? Text::tr(" · Favorit") : QString());
    case Qt::ToolTipRole:
        return QString::fromStdString(editor::shownName(entry.name));
    case TypeRole:
        return QString::fromStdString(entry.type);
    case SizeTextRole:
        return sizeText(entry);
    case FavoriteRole:
        return favourite;
    case PendingRole:
        // Matches by type, so the highlighted row is found again even after the list has been
        // filtered anew.
        return m_store && m_store->pending() && m_store->pending()->type == entry.type;
    default:
        return {};
    }
}

// --- View ------------------------------------------------------------------------------------------

CatalogListView::CatalogListView(QWidget* parent) : QListView(parent) {
    setItemDelegate(new CatalogDelegate(this));
    setSpacing(1); // 2 points between rows
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    // The delegate's hover background needs move events while no button is pressed.
    setMouseTracking(true);
    // Nothing is ever selected; a click acts at once. The current index still moves with the arrow
    // keys, and it is what the focus ring and the Enter key use.
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    setAccessibleName(Text::tr("Objekte"));
}

// The clickable area for the star in viewport coordinates, the same ones the mouse and tooltip
// positions use. At 24 by 24 it leaves a few pixels around the painted symbol to make it easier to
// hit.
QRect CatalogListView::starRect(const QModelIndex& index) const {
    QRect row = visualRect(index);
    return {row.right() - 30, row.center().y() - 12, 24, 24};
}

void CatalogListView::mousePressEvent(QMouseEvent* event) {
    // Remembers the row under the press so that the release can tell a click from a drag. A press
    // on empty space stores an invalid index.
    m_pressed = indexAt(event->position().toPoint());
    QListView::mousePressEvent(event);
}

void CatalogListView::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // Counts as a click only when the left button is released on the row where it was pressed. If
    // the model was reset in between, the remembered index has become invalid and the release is
    // ignored.
    if (event->button() != Qt::LeftButton || !index.isValid() || index != m_pressed) return;
    // Cleared before emitting, because the receivers change the store and can thereby replace the
    // rows while the signal is still running.
    m_pressed = QPersistentModelIndex();
    if (starRect(index).contains(event->position().toPoint()))
        emit starClicked(index);
    else
        emit entryChosen(index);
}

void CatalogListView::keyPressEvent(QKeyEvent* event) {
    // Enter and Space do the same as a click on the row outside its star. Without a current row,
    // the key goes on to the list's normal handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
        currentIndex().isValid()) {
        emit entryChosen(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

bool CatalogListView::viewportEvent(QEvent* event) {
    // Tooltip events end here in both cases, so the base class does not show the model's tooltip
    // text in this list. Only the star has a hint, and passing its rectangle makes Qt hide the
    // hint once the pointer leaves it.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && starRect(index).contains(help->pos())) {
            QToolTip::showText(help->globalPos(), Text::tr("Favorit"), viewport(), starRect(index));
            return true;
        }
        QToolTip::hideText();
        return true;
    }
    return QListView::viewportEvent(event);
}

// --- Panel -----------------------------------------------------------------------------------------

const std::vector<QString>& CatalogPanel::categories() {
    // Built once, on first use. The names stay untranslated because they are the store's category
    // keys and the chips' object names; QT_TRANSLATE_NOOP merely marks the two extra ones for the
    // translation files. refresh() compares against the same words, "Alle" and "Favoriten", so
    // they must change together.
    static const std::vector<QString> names = [] {
        std::vector<QString> list{QString::fromUtf8(QT_TRANSLATE_NOOP("CatalogPanel", "Alle"))};
        for (const std::string& category : core::CatalogTaxonomy::categories())
            list.push_back(QString::fromStdString(category));
        list.push_back(QString::fromUtf8(QT_TRANSLATE_NOOP("CatalogPanel", "Favoriten")));
        return list;
    }();
    return names;
}

CatalogPanel::CatalogPanel(editor::EditorStore* store, QWidget* parent) : QWidget(parent), m_store(store) {
    setAccessibleName(Text::tr("Baukasten"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->setSpacing(10);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(Text::tr("BAUKASTEN"), this);
    title->setFont(StudioStyle::title(11, 1.2));
    StudioStyle::roomForAccents(title);
    auto* total = new QLabel(QStringLiteral("360"), this);
    total->setFont(StudioStyle::caption());
    setSecondary(total);
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(total);
    layout->addLayout(header);

    auto* searchBox = new QWidget(this);
    searchBox->setObjectName(QStringLiteral("catalogSearch"));
    auto* searchRow = new QHBoxLayout(searchBox);
    searchRow->setContentsMargins(8, 2, 2, 2);
    searchRow->setSpacing(6);
    searchRow->addWidget(new SymbolView("magnifyingglass", 14, std::nullopt, searchBox));
    m_search = new QLineEdit(searchBox);
    m_search->setPlaceholderText(Text::tr("Objekt suchen …"));
    m_search->setAccessibleName(Text::tr("Objekt suchen …"));
    m_search->setFrame(false);
    m_search->setClearButtonEnabled(false);
    searchRow->addWidget(m_search, 1);
    // Created without a parent; adding it to the row's layout hands it to searchBox. It clears the
    // store's search and not the field, which is then emptied by refresh().
    m_clear = new ActionButton(Text::tr("Suche löschen"), "xmark.circle.fill", [this] {
        if (m_store) m_store->setSearch("");
    });
    m_clear->setFixedSize(24, 24);
    searchRow->addWidget(m_clear);
    layout->addWidget(searchBox);

    auto* chipGrid = new QGridLayout;
    chipGrid->setSpacing(6);
    int position = 0;
    for (const QString& name : categories()) {
        // The category is the store's key; the chip shows it translated.
        auto* chip = new CategoryChip(Text::tr(editor::shownName(name.toStdString()).c_str()), this);
        chip->setObjectName(name);
        connect(chip, &QAbstractButton::clicked, this, [this, name] {
            // Sets the category first and then clears the group, so that a subcategory picked
            // under the previous category does not go on filtering the new one.
            if (!m_store) return;
            m_store->setCatalogCategory(name.toStdString());
            m_store->setCatalogGroupID("");
        });
        // Fills two columns row by row: position 3, the fourth chip, lands in row 1, column 1.
        chipGrid->addWidget(chip, position / 2, position % 2);
        m_chips.append(chip);
        ++position;
    }
    layout->addLayout(chipGrid);

    m_group = new NativePopup(this);
    layout->addWidget(m_group);

    auto* countRow = new QHBoxLayout;
    m_count = new QLabel(this);
    m_count->setFont(StudioStyle::caption());
    setSecondary(m_count);
    m_reset = new LinkButton(Text::tr("Zurücksetzen"), this);
    connect(m_reset, &QPushButton::clicked, this, [this] {
        if (m_store) m_store->resetCatalog();
    });
    countRow->addWidget(m_count);
    countRow->addStretch(1);
    countRow->addWidget(m_reset);
    layout->addLayout(countRow);

    m_body = new QStackedWidget(this);
    m_model = new CatalogListModel(store, this);
    m_list = new CatalogListView(m_body);
    m_list->setModel(m_model);
    connect(m_list, &CatalogListView::entryChosen, this, [this](const QModelIndex& index) {
        // The row is checked against the model's present entries before it is used to index them.
        // The star handler below does the same.
        if (!m_store || index.row() >= int(m_model->entries().size())) return;
        m_store->startPlacement(m_model->entries()[std::size_t(index.row())]);
    });
    connect(m_list, &CatalogListView::starClicked, this, [this](const QModelIndex& index) {
        if (!m_store || index.row() >= int(m_model->entries().size())) return;
        m_store->toggleFavorite(m_model->entries()[std::size_t(index.row())].type);
    });
    // Page 0 of the stack. The empty message added further down becomes page 1, and refresh()
    // switches by these numbers, so the order of the two addWidget calls matters.
    m_body->addWidget(m_list);

    auto* empty = new QWidget(m_body);
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->setSpacing(8);
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(new SymbolView("magnifyingglass", 26, std::nullopt, empty), 0, Qt::AlignHCenter);
    m_emptyText = new QLabel(empty);
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setFont(StudioStyle::caption());
    setSecondary(m_emptyText);
    emptyLayout->addWidget(m_emptyText);
    auto* emptyReset = new QPushButton(Text::tr("Filter zurücksetzen"), empty);
    connect(emptyReset, &QPushButton::clicked, this, [this] {
        if (m_store) m_store->resetCatalog();
    });
    emptyLayout->addWidget(emptyReset, 0, Qt::AlignHCenter);
    emptyLayout->addStretch(2);
    m_body->addWidget(empty);
    layout->addWidget(m_body, 1);

    m_templates = new TemplatesButton(this);
    connect(m_templates, &QAbstractButton::clicked, this, [this] {
        // Only asks the store for the templates sheet; the panel does not open anything itself.
        if (m_store) m_store->setSheet(core::SheetKind::Templates);
    });
    layout->addWidget(m_templates);

    // textEdited fires for the user's typing but not for setText(), so the text that refresh()
    // writes into the field is not sent back to the store.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_store) m_store->setSearch(text.toStdString());
    });

    if (store) {
        // These four can change which entries are visible, their stars or the filter widgets, so
        // each runs a full refresh.
        for (auto signal :
             {&editor::EditorStore::searchChanged, &editor::EditorStore::catalogCategoryChanged,
              &editor::EditorStore::catalogGroupIDChanged, &editor::EditorStore::favoritesChanged})
            connect(store, signal, this, &CatalogPanel::refresh);
        // The pending entry affects nothing but a row's background, so the model repaints without
        // the catalogue being filtered again.
        connect(store, &editor::EditorStore::pendingChanged, m_model, &CatalogListModel::refreshLook);
    }
    // Fills the panel from the store's present state, as the signals only report later changes. It
    // has to come after all widgets have been created, since refresh() uses them without checking.
    refresh();
}

void CatalogPanel::refresh() {
    if (!m_store) return;
    const editor::EditorStore& store = *m_store;
    const QString search = QString::fromStdString(store.search());
    // Written only when it differs, because setText() moves the cursor to the end, which would
    // disturb someone typing in the middle of a word.
    if (m_search->text() != search) m_search->setText(search);
    m_clear->setVisible(!store.search().empty());

    const QString category = QString::fromStdString(store.catalogCategory());
    for (QAbstractButton* chip : m_chips) {
        // Sets each chip from the store, which also settles the check mark that a click toggled by
        // itself. setChecked() does not emit clicked, so this does not call the store again.
        chip->setChecked(chip->objectName() == category);
        chip->update();
    }

    // These two views are not tied to one category, so the groups in the popup get their
    // category's name in front, as in "category · group (12)". Under a single category the prefix
    // would only repeat the chosen chip.
    const bool prefixed = store.catalogCategory() == "Alle" || store.catalogCategory() == "Favoriten";
    QString groupTitle = Text::tr("Alle Unterkategorien");
    // The choices are handed to the popup and run later, so they hold a guarded pointer that turns
    // null if the store is destroyed first.
    QPointer<editor::EditorStore> weak = m_store;
    std::vector<PopupChoice> choices{{Text::tr("Alle Unterkategorien"), [weak] {
                                          if (weak) weak->setCatalogGroupID("");
                                      }}};
    for (const core::CatalogGroup& group : store.catalogGroups()) {
        QString title = QString::fromStdString(editor::shownName(group.title()));
        // The popup's own caption shows the chosen group without its count. If no group matches
        // the store's ID, it stays at the text for all subcategories.
        if (group.id() == store.catalogGroupID()) groupTitle = title;
        QString choice = title + QStringLiteral(" (") + QString::number(store.catalogGroupCount(group)) + ")";
        if (prefixed)
            choice =
                QString::fromStdString(editor::shownName(group.category())) + QStringLiteral(" · ") + choice;
        // Copied into the closure, because the loop's reference to the group is no longer valid
        // when the choice is made.
        std::string id = group.id();
        choices.push_back({choice, [weak, id] {
                               if (weak) weak->setCatalogGroupID(id);
                           }});
    }
    m_group->setContent(groupTitle, std::string("line.3.horizontal.decrease"), std::move(choices));

    std::vector<core::CatalogEntry> visible = store.visibleCatalog();
    m_count->setText(Text::tr("%n Objekte", nullptr, int(visible.size())));
    // Hidden only when category, search and group are all at their defaults; a single active
    // filter is enough to offer the reset.
    m_reset->setVisible(
        !(store.catalogCategory() == "Alle" && store.search().empty() && store.catalogGroupID().empty()));
    m_emptyText->setText(store.catalogCategory() == "Favoriten" ? Text::tr("Keine passenden Favoriten")
                                                                : Text::tr("Keine passenden Objekte"));
    m_body->setCurrentIndex(visible.empty() ? 1 : 0);
    // Must stay last: moving the list away leaves it unspecified, and the count and the page
    // choice above still read it.
    m_model->setEntries(std::move(visible));
}

} // namespace kovela::ui
