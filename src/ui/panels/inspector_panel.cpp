#include "panels/inspector_panel.h"

#include "color.h"
#include "controls/color_well.h"
#include "controls/divider.h"
#include "controls/native_popup.h"
#include "controls/number_row.h"
#include "controls/studio_style.h"
#include "controls/symbol_view.h"
#include "controls/toggle_switch.h"
#include "editor_store.h"
#include "fixture_lighting.h"
#include "icons/object_icon.h"
#include "supports.h"
#include "text_compare.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace kovela {

namespace {

constexpr int listRowHeight = 24;

QWidget* divider(QWidget* parent) {
    return new Divider(Qt::Horizontal, parent);
}

QLabel* sectionTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(StudioStyle::font(11, QFont::DemiBold));
    StudioStyle::markSecondary(label);
    return label;
}

bool hasBeamAngle(std::string_view type) {
    static const std::vector<std::string_view> without{"floorlamp",  "arclamp",      "stringwarm",
                                                       "stringcold", "stringedison", "ledstrip"};
    return std::find(without.begin(), without.end(), type) == without.end();
}

std::string shapeTitle(std::string_view shape) {
    if (shape == "rectangle") return "Rechteck";
    if (shape == "l") return "L-Form";
    if (shape == "u") return "U-Form";
    return "Freie Kontur";
}

// An object row: type symbol, name and, for a locked object, a lock; green while selected.
class ObjectRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {100, listRowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF row = QRectF(option.rect);
        if (option.state & QStyle::State_MouseOver) {
            QColor hover = option.palette.color(QPalette::WindowText);
            hover.setAlphaF(0.05f);
            painter->setPen(Qt::NoPen);
            painter->setBrush(hover);
            painter->drawRoundedRect(row, 6, 6);
        }
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(option.palette.color(QPalette::Highlight), 1.2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(row.adjusted(1, 1, -1, -1), 5, 5);
        }
        const bool selected = index.data(RoomObjectModel::SelectedRole).toBool();
        const QColor color = selected ? StudioStyle::green() : option.palette.color(QPalette::WindowText);
        const std::string type = index.data(RoomObjectModel::TypeRole).toString().toStdString();
        ObjectIcon::paint(*painter, type, QPointF(row.left() + 4, row.center().y() - 9), 18, color);
        const bool locked = index.data(RoomObjectModel::LockedRole).toBool();
        QFont font = StudioStyle::font(11, selected ? QFont::DemiBold : QFont::Normal);
        painter->setFont(font);
        painter->setPen(color);
        const double left = row.left() + 28;
        const double width = std::max(1.0, row.right() - left - (locked ? 18 : 4));
        const QString name =
            QFontMetricsF(font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, width);
        painter->drawText(QRectF(left, row.top(), width, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          name);
        if (locked)
            StudioStyle::paintSymbol(*painter, "lock.fill",
                                     QRectF(row.right() - 14, row.center().y() - 5, 10, 10), color);
        painter->restore();
    }
};

// A list that is exactly as high as its rows: the panel around it scrolls.
class FullHeightList : public QListView {
public:
    using QListView::QListView;
    QSize sizeHint() const override {
        const int rows = model() ? model()->rowCount() : 0;
        return {100, std::max(rows, 1) * listRowHeight + 4};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace

// --- Object list -----------------------------------------------------------------------------------

RoomObjectModel::RoomObjectModel(EditorStore* store, QObject* parent)
    : QAbstractListModel(parent), m_store(store) {}

bool RoomObjectModel::matches(const PlanObject& object, const QString& search) {
    if (search.isEmpty()) return true;
    return localizedContains(object.name() + " " + object.notes(), search.toStdString());
}

void RoomObjectModel::setSearch(QString search) {
    if (search == m_search) return;
    m_search = std::move(search);
    m_roomID.clear(); // force a new row list
    refresh();
}

void RoomObjectModel::refresh() {
    std::vector<std::size_t> rows;
    std::string roomID;
    if (m_store && !m_store->project().rooms().empty()) {
        const PlanRoom& room = m_store->project().activeRoom();
        roomID = room.id();
        const std::vector<PlanObject>& items = room.items();
        // While the room and the number of its objects stay, an unfiltered list only repaints.
        if (m_search.isEmpty() && roomID == m_roomID && items.size() == m_rows.size()) {
            refreshLook();
            return;
        }
        rows.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            if (matches(items[i], m_search)) rows.push_back(i);
    }
    if (rows == m_rows && roomID == m_roomID) {
        refreshLook();
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    m_roomID = std::move(roomID);
    m_look.clear();
    endResetModel();
}

void RoomObjectModel::refreshLook() {
    // Rows out of sight are read afresh when they scroll in. The rows in sight repaint only when
    // what they show changed: a drag changes positions on every step, which no row shows.
    if (m_rows.empty()) return;
    auto [first, last] = m_visibleRows ? m_visibleRows() : std::pair{0, int(m_rows.size()) - 1};
    first = std::max(first, 0);
    last = std::min(last, int(m_rows.size()) - 1);
    if (first > last) return;
    std::vector<RowLook> look;
    look.reserve(std::size_t(last - first + 1));
    for (int row = first; row <= last; ++row) {
        const PlanObject* item = object(row);
        if (!item) continue;
        look.push_back({item->id(), item->name(), item->type(), item->locked(),
                        m_store->selection().contains(item->id())});
    }
    if (first == m_lookFirst && look == m_look) return;
    m_lookFirst = first;
    m_look = std::move(look);
    emit dataChanged(index(first), index(last));
}

int RoomObjectModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

const PlanObject* RoomObjectModel::object(int row) const {
    if (!m_store || row < 0 || std::size_t(row) >= m_rows.size() || m_store->project().rooms().empty())
        return nullptr;
    const std::vector<PlanObject>& items = m_store->project().activeRoom().items();
    std::size_t position = m_rows[std::size_t(row)];
    return position < items.size() ? &items[position] : nullptr;
}

QVariant RoomObjectModel::data(const QModelIndex& index, int role) const {
    const PlanObject* item = object(index.row());
    if (!item) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QString::fromStdString(item->name());
    case Qt::AccessibleDescriptionRole:
        return item->locked() ? QStringLiteral("gesperrt") : QString();
    case TypeRole:
        return QString::fromStdString(item->type());
    case LockedRole:
        return item->locked();
    case SelectedRole:
        return m_store->selection().contains(item->id());
    case IdRole:
        return QString::fromStdString(item->id());
    default:
        return {};
    }
}

// --- Panel -----------------------------------------------------------------------------------------

InspectorPanel::InspectorPanel(EditorStore* store, QWidget* parent) : QScrollArea(parent), m_store(store) {
    setAccessibleName(QStringLiteral("Eigenschaften"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    build();
    if (store) {
        for (auto signal : {&EditorStore::projectChanged, &EditorStore::selectionChanged})
            connect(store, signal, this, &InspectorPanel::scheduleRefresh);
        connect(store, &EditorStore::focusedObjectIDChanged, this, [this] {
            sync();
            scheduleRefresh();
        });
    }
    refresh();
}

void InspectorPanel::showEvent(QShowEvent* event) {
    if (!m_synced) sync();
    QScrollArea::showEvent(event);
}

NumberRow* InspectorPanel::objectRow(const QString& label, const QString& unit,
                                     std::function<void(double)> action) {
    auto* row = new NumberRow(label, unit, std::move(action));
    m_objectRows.push_back(row);
    return row;
}

void InspectorPanel::setObjectValue(const std::string& key, double value) {
    if (m_store) m_store->setObject(key, JSONValue(value));
}

void InspectorPanel::build() {
    auto* content = new QWidget(this);
    content->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 14, 16, 16);
    layout->setSpacing(10);

    auto* header = new QHBoxLayout;
    m_title = new QLabel(content);
    m_title->setFont(StudioStyle::title(11, 1.2));
    StudioStyle::roomForAccents(m_title);
    m_count = new QLabel(content);
    m_count->setFont(StudioStyle::caption());
    StudioStyle::markSecondary(m_count);
    header->addWidget(m_title);
    header->addStretch(1);
    header->addWidget(m_count);
    layout->addLayout(header);

    // List A: the inspected object.
    m_objectSection = new QWidget(content);
    {
        auto* section = new QVBoxLayout(m_objectSection);
        section->setContentsMargins(0, 0, 0, 0);
        section->setSpacing(8);

        auto* top = new QHBoxLayout;
        top->setSpacing(10);
        m_icon = new ObjectIcon("custom", 26, m_objectSection);
        QPalette green = m_icon->palette();
        green.setColor(QPalette::WindowText, StudioStyle::green());
        m_icon->setPalette(green);
        auto* names = new QVBoxLayout;
        names->setSpacing(1);
        m_objectName = new QLabel(m_objectSection);
        m_objectName->setFont(StudioStyle::font(13, QFont::DemiBold));
        m_objectType = new QLabel(m_objectSection);
        m_objectType->setFont(StudioStyle::monospaced(10));
        StudioStyle::markSecondary(m_objectType);
        names->addWidget(m_objectName);
        names->addWidget(m_objectType);
        top->addWidget(m_icon);
        top->addLayout(names, 1);
        section->addLayout(top);

        m_name = new QLineEdit(m_objectSection);
        m_name->setPlaceholderText(QStringLiteral("Bezeichnung"));
        m_name->setAccessibleName(QStringLiteral("Bezeichnung"));
        connect(m_name, &QLineEdit::returnPressed, this, [this] {
            m_name->setModified(false);
            if (m_store) m_store->setObject("name", JSONValue(m_name->text().toStdString()));
        });
        section->addWidget(m_name);

        section->addWidget(divider(m_objectSection));
        section->addWidget(sectionTitle(QStringLiteral("Maße"), m_objectSection));
        for (auto [label, key] :
             {std::pair{"Breite", "w"}, std::pair{"Tiefe", "d"}, std::pair{"Höhe", "h"}}) {
            std::string k = key;
            section->addWidget(
                objectRow(QString::fromUtf8(label), QStringLiteral("m"), [this, k](double value) {
                    if (value > 0) setObjectValue(k, value);
                }));
        }
        section->addWidget(divider(m_objectSection));
        section->addWidget(sectionTitle(QStringLiteral("Position"), m_objectSection));
        for (auto [label, key, unit] :
             {std::tuple{"X", "x", "m"}, std::tuple{"Z", "z", "m"}, std::tuple{"Unterkante", "y", "m"},
              std::tuple{"Drehung", "rot", "°"}}) {
            std::string k = key;
            section->addWidget(objectRow(QString::fromUtf8(label), QString::fromUtf8(unit),
                                         [this, k](double value) { setObjectValue(k, value); }));
        }
        m_pole = objectRow(QStringLiteral("Distanzstange"), QStringLiteral("m"), [this](double value) {
            setObjectValue("poleHeight", std::clamp(value, 0.2, 2.0));
        });
        section->addWidget(m_pole);

        m_lightSection = new QWidget(m_objectSection);
        {
            auto* light = new QVBoxLayout(m_lightSection);
            light->setContentsMargins(0, 0, 0, 0);
            light->setSpacing(8);
            light->addWidget(divider(m_lightSection));
            light->addWidget(sectionTitle(QStringLiteral("Leuchte"), m_lightSection));
            m_lightColor = new ColorWell(QStringLiteral("Lichtfarbe"), m_lightSection);
            bindColor(m_lightColor, [this](const std::string& hex) {
                if (m_store) m_store->setObject("lightColor", JSONValue(hex));
            });
            light->addWidget(m_lightColor);
            m_level = objectRow(QStringLiteral("Helligkeit"), QStringLiteral("%"), [this](double value) {
                setObjectValue("lightLevel", std::clamp(value / 100, 0.0, 1.0));
            });
            m_beam = objectRow(QStringLiteral("Abstrahlwinkel"), QStringLiteral("°"), [this](double value) {
                setObjectValue("beamAngle", std::clamp(value, 3.0, 130.0));
            });
            m_pan = objectRow(QStringLiteral("Pan"), QStringLiteral("°"),
                              [this](double value) { setObjectValue("headPan", value); });
            m_tilt = objectRow(QStringLiteral("Tilt"), QStringLiteral("°"), [this](double value) {
                setObjectValue("headTilt", std::clamp(value, -135.0, 135.0));
            });
            m_spotTilt = objectRow(QStringLiteral("Neigung"), QStringLiteral("°"), [this](double value) {
                setObjectValue("spotTilt", std::clamp(value, 0.0, 70.0));
            });
            for (NumberRow* row : {m_level, m_beam, m_pan, m_tilt, m_spotTilt})
                light->addWidget(row);
        }
        section->addWidget(m_lightSection);

        section->addWidget(divider(m_objectSection));
        section->addWidget(sectionTitle(QStringLiteral("Darstellung"), m_objectSection));
        m_color = new ColorWell(QStringLiteral("Farbe"), m_objectSection);
        bindColor(m_color, [this](const std::string& hex) {
            if (m_store) m_store->setObject("color", JSONValue(hex));
        });
        section->addWidget(m_color);
        m_fixed = new ToggleSwitch(QStringLiteral("Fester Einbau"), m_objectSection);
        m_fixed->setFont(StudioStyle::font(12));
        connect(m_fixed, &ToggleSwitch::switched, this, [this](bool on) {
            if (m_store) m_store->setObject("fixed", JSONValue(on));
        });
        section->addWidget(m_fixed);
        m_locked = new ToggleSwitch(QStringLiteral("Gesperrt"), m_objectSection);
        m_locked->setFont(StudioStyle::font(12));
        connect(m_locked, &ToggleSwitch::switched, this, [this](bool) {
            // Inverts every selected object's lock, whatever the switch now shows.
            if (m_store) m_store->lockSelection();
        });
        section->addWidget(m_locked);

        m_notes = new QPlainTextEdit(m_objectSection);
        m_notes->setPlaceholderText(QStringLiteral("Notiz"));
        m_notes->setAccessibleName(QStringLiteral("Notiz"));
        m_notes->setTabChangesFocus(true);
        m_notes->installEventFilter(this);
        connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
            // Two to five lines tall, following the text.
            const int lines = std::clamp(m_notes->document()->lineCount(), 2, 5);
            const int lineHeight = QFontMetrics(m_notes->font()).lineSpacing();
            m_notes->setFixedHeight(lines * lineHeight + 12);
        });
        m_notes->setFixedHeight(2 * QFontMetrics(m_notes->font()).lineSpacing() + 12);
        section->addWidget(m_notes);

        m_supportRow = new QWidget(m_objectSection);
        {
            auto* support = new QHBoxLayout(m_supportRow);
            support->setContentsMargins(0, 0, 0, 0);
            support->setSpacing(5);
            support->addWidget(new SymbolView("link", 11, std::nullopt, m_supportRow));
            m_supportText = new QLabel(m_supportRow);
            m_supportText->setFont(StudioStyle::caption());
            StudioStyle::markSecondary(m_supportText);
            support->addWidget(m_supportText, 1);
        }
        section->addWidget(m_supportRow);

        auto* groupRow = new QHBoxLayout;
        m_group = new QPushButton(QStringLiteral("Gruppieren"), m_objectSection);
        connect(m_group, &QPushButton::clicked, this, [this] {
            if (m_store) m_store->group();
        });
        auto* ungroup = new QPushButton(QStringLiteral("Auflösen"), m_objectSection);
        connect(ungroup, &QPushButton::clicked, this, [this] {
            if (m_store) m_store->ungroup();
        });
        groupRow->addWidget(m_group);
        groupRow->addWidget(ungroup);
        section->addLayout(groupRow);

        auto* remove = new QPushButton(QStringLiteral("Auswahl löschen"), m_objectSection);
        remove->setIcon(StudioStyle::symbolIcon("trash", QColor(0xc6, 0x28, 0x28)));
        QPalette destructive = remove->palette();
        destructive.setColor(QPalette::ButtonText, QColor(0xd3, 0x2f, 0x2f));
        remove->setPalette(destructive);
        connect(remove, &QPushButton::clicked, this, [this] {
            if (m_store) m_store->deleteSelection();
        });
        section->addWidget(remove);
    }
    layout->addWidget(m_objectSection);

    // List B: the active room.
    m_roomSection = new QWidget(content);
    {
        auto* section = new QVBoxLayout(m_roomSection);
        section->setContentsMargins(0, 0, 0, 0);
        section->setSpacing(8);
        m_roomMenu = new NativePopup(m_roomSection);
        section->addWidget(m_roomMenu);
        m_floorLine = new QLabel(m_roomSection);
        m_floorLine->setFont(StudioStyle::caption());
        StudioStyle::markSecondary(m_floorLine);
        section->addWidget(m_floorLine);
        for (auto [label, key] :
             {std::pair{"Breite", "w"}, std::pair{"Tiefe", "d"}, std::pair{"Raumhöhe", "h"}}) {
            std::string k = key;
            auto* row = new NumberRow(QString::fromUtf8(label), QStringLiteral("m"), [this, k](double value) {
                if (value > 0 && m_store) m_store->setRoomValue(k, JSONValue(value));
            });
            m_roomRows.push_back(row);
            section->addWidget(row);
        }
        m_shapeMenu = new NativePopup(m_roomSection);
        section->addWidget(m_shapeMenu);
        m_floorColor = new ColorWell(QStringLiteral("Boden"), m_roomSection);
        bindColor(m_floorColor, [this](const std::string& hex) {
            if (m_store) m_store->setRoomValue("floorColor", JSONValue(hex));
        });
        section->addWidget(m_floorColor);

        auto* addRow = new QHBoxLayout;
        auto* addRoom = new QPushButton(QStringLiteral("Raum"), m_roomSection);
        auto* addFloor = new QPushButton(QStringLiteral("Geschoss"), m_roomSection);
        addRoom->setIcon(StudioStyle::symbolIcon("plus", palette().color(QPalette::ButtonText)));
        addFloor->setIcon(
            StudioStyle::symbolIcon("square.3.layers.3d", palette().color(QPalette::ButtonText)));
        connect(addRoom, &QPushButton::clicked, this, [this] {
            if (m_store) m_store->addRoom();
        });
        connect(addFloor, &QPushButton::clicked, this, [this] {
            if (m_store) m_store->addFloor();
        });
        addRow->addWidget(addRoom);
        addRow->addWidget(addFloor);
        section->addLayout(addRow);
        auto* duplicate = new QPushButton(QStringLiteral("Raum duplizieren"), m_roomSection);
        duplicate->setFont(StudioStyle::caption());
        connect(duplicate, &QPushButton::clicked, this, [this] {
            if (m_store) m_store->duplicateRoom();
        });
        section->addWidget(duplicate);
    }
    layout->addWidget(m_roomSection);

    // List C: the objects of the room.
    layout->addWidget(divider(content));
    auto* listTitle = new QLabel(QStringLiteral("Objekte im Raum"), content);
    listTitle->setFont(StudioStyle::font(12, QFont::DemiBold));
    layout->addWidget(listTitle);
    m_search = new QLineEdit(content);
    m_search->setPlaceholderText(QStringLiteral("Im Raum suchen …"));
    m_search->setAccessibleName(QStringLiteral("Im Raum suchen …"));
    layout->addWidget(m_search);
    m_model = new RoomObjectModel(m_store, this);
    m_list = new FullHeightList(content);
    m_list->setAccessibleName(QStringLiteral("Objekte im Raum"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new ObjectRowDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setMouseTracking(true);
    m_list->viewport()->setAutoFillBackground(false);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (!m_store) return;
        const QString id = index.data(RoomObjectModel::IdRole).toString();
        if (!id.isNull()) m_store->select(id.toStdString(), false, false);
    });
    connect(m_list, &QListView::activated, m_list, &QListView::clicked);
    m_model->setVisibleRows([this] {
        const QRect seen = m_list->viewport()->visibleRegion().boundingRect();
        if (seen.isEmpty()) return std::pair{0, -1};
        const QModelIndex top = m_list->indexAt(seen.topLeft());
        const QModelIndex bottom = m_list->indexAt(QPoint(seen.left(), seen.bottom()));
        return std::pair{top.isValid() ? top.row() : 0,
                         bottom.isValid() ? bottom.row() : m_model->rowCount() - 1};
    });
    connect(m_model, &QAbstractItemModel::modelReset, m_list, &QWidget::updateGeometry);
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_model->setSearch(text); });
    layout->addWidget(m_list);
    layout->addStretch(1);

    setWidget(content);
}

void InspectorPanel::bindColor(ColorWell* well, std::function<void(const std::string&)> apply) {
    // The plan shows each colour while the dialog is open; OK keeps the last as one undo step.
    connect(well, &ColorWell::previewStarted, this, [this] {
        if (m_store) m_store->beginPreview();
    });
    connect(well, &ColorWell::previewed, this, apply);
    connect(well, &ColorWell::picked, this, apply);
    connect(well, &ColorWell::previewEnded, this, [this](bool accepted) {
        if (m_store) m_store->endPreview(accepted);
    });
}

bool InspectorPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_notes && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool newline = key->modifiers() & (Qt::ShiftModifier | Qt::AltModifier);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !newline) {
            m_notes->document()->setModified(false);
            if (m_store) m_store->setObject("notes", JSONValue(m_notes->toPlainText().toStdString()));
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

std::optional<std::size_t> InspectorPanel::inspectedIndex() const {
    if (!m_store || m_store->project().rooms().empty()) return std::nullopt;
    const EditorStore& store = *m_store;
    // The room's identifier index answers in constant time, also in a room of 20,000 objects.
    const ItemIndex& index = *store.activeRoomIndex().index;
    if (store.focusedObjectID()) {
        const long position = index.find(*store.focusedObjectID());
        return position >= 0 ? std::optional<std::size_t>(std::size_t(position)) : std::nullopt;
    }
    // The first selected object in room order.
    std::optional<std::size_t> first;
    for (const std::string& id : store.selection()) {
        const long position = index.find(id);
        if (position >= 0 && (!first || std::size_t(position) < *first)) first = std::size_t(position);
    }
    return first;
}

NumberRow* InspectorPanel::row(const QString& label, bool room) const {
    for (NumberRow* candidate : room ? m_roomRows : m_objectRows)
        if (candidate->label() == label) return candidate;
    return nullptr;
}

void InspectorPanel::sync() {
    m_synced = true;
    std::optional<std::size_t> index = inspectedIndex();
    if (!index) {
        m_name->clear();
        m_notes->clear();
        return;
    }
    const PlanObject& object = m_store->project().activeRoom().items()[*index];
    m_name->setText(QString::fromStdString(object.name()));
    m_notes->setPlainText(QString::fromStdString(object.notes()));
}

void InspectorPanel::scheduleRefresh() {
    if (m_refreshQueued) return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(this, &InspectorPanel::refresh, Qt::QueuedConnection);
}

void InspectorPanel::refresh() {
    m_refreshQueued = false;
    if (!m_store) return;
    const EditorStore& store = *m_store;
    const std::size_t selected = store.selection().size();
    m_title->setText(selected ? QStringLiteral("EIGENSCHAFTEN") : QStringLiteral("RAUM & PROJEKT"));
    m_count->setText(selected >= 2 ? QString::number(selected) + QStringLiteral(" Objekte") : QString());
    m_count->setVisible(selected >= 2);

    std::optional<std::size_t> index = inspectedIndex();
    m_objectSection->setVisible(bool(index));
    m_roomSection->setVisible(!index && !store.project().rooms().empty());
    if (index)
        refreshObject(store.project().activeRoom().items()[*index]);
    else
        refreshRoom();
    m_model->refresh();
}

void InspectorPanel::refreshObject(const PlanObject& object) {
    const EditorStore& store = *m_store;
    const std::string type = object.type();
    m_icon->setType(type);
    m_objectName->setText(QString::fromStdString(object.name()));
    m_objectType->setText(QString::fromStdString(type));

    const JSONObject& raw = object.raw();
    const double values[] = {object.w(), object.d(), object.h(),       object.x(),
                             object.z(), object.y(), object.rotation()};
    for (std::size_t i = 0; i < std::size(values); ++i)
        m_objectRows[i]->setValue(values[i]);

    m_pole->setVisible((type == "speaker" || type == "fullrange") && object.supportID());
    m_pole->setValue(raw.num("poleHeight", 1));

    const bool light = object.isLight();
    m_lightSection->setVisible(light);
    if (light) {
        const bool movingHead = FixtureLighting::movingHeads().contains(type);
        m_lightColor->setColorText(FixtureLighting::color(object));
        m_level->setValue(raw.num("lightLevel", 1) * 100);
        m_beam->setVisible(hasBeamAngle(type));
        m_beam->setValue(FixtureLighting::angle(object));
        m_pan->setVisible(movingHead);
        m_pan->setValue(raw.num("headPan", 0));
        m_tilt->setVisible(movingHead);
        m_tilt->setValue(raw.num("headTilt", 0));
        m_spotTilt->setVisible(type == "standspot" && !movingHead);
        m_spotTilt->setValue(raw.num("spotTilt", 25));
    }

    m_color->setColorText(raw.text("color", "#8ca59b"));
    m_fixed->setOn(object.fixed());
    m_locked->setOn(object.locked());

    std::optional<std::string> support = object.supportID();
    m_supportRow->setVisible(bool(support));
    if (support) {
        QString text = QStringLiteral("Träger fehlt");
        long position = store.activeRoomIndex().index->find(*support);
        if (position >= 0)
            text = QString::fromStdString(store.project().activeRoom().items()[std::size_t(position)].name());
        m_supportText->setText(text);
    }
    m_group->setEnabled(store.selection().size() >= 2);
}

void InspectorPanel::refreshRoom() {
    const EditorStore& store = *m_store;
    if (store.project().rooms().empty()) return;
    const PlanRoom& room = store.project().activeRoom();

    QPointer<EditorStore> weak = m_store;
    std::vector<PopupChoice> rooms;
    for (const PlanRoom& each : store.project().rooms()) {
        std::string id = each.id();
        rooms.push_back({QString::fromStdString(each.name()), [weak, id] {
                             if (weak) weak->setRoom(id);
                         }});
    }
    m_roomMenu->setContent(QString::fromStdString(room.name()), std::string("square.split.2x2"),
                           std::move(rooms));
    m_floorLine->setText(QString::fromStdString(room.floorName()));
    m_roomRows[0]->setValue(room.w());
    m_roomRows[1]->setValue(room.d());
    m_roomRows[2]->setValue(room.h());

    std::vector<PopupChoice> shapes;
    for (auto [title, value] :
         {std::pair{"Rechteck", "rectangle"}, std::pair{"L-Form", "l"}, std::pair{"U-Form", "u"}}) {
        std::string shape = value;
        shapes.push_back({QString::fromUtf8(title), [weak, shape] {
                              if (weak) weak->setRoomValue("shape", JSONValue(shape));
                          }});
    }
    m_shapeMenu->setContent(QString::fromStdString(shapeTitle(room.data().text("shape", "rectangle"))),
                            std::nullopt, std::move(shapes));
    m_floorColor->setColorText(room.floorColor());
}

} // namespace kovela
