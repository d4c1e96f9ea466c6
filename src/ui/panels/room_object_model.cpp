/*
 * Keeps a list of positions into the active room's items and reads names, types, locks and
 * selection from the store whenever a row is painted. refresh() resets the model if the room or
 * the matching positions differ; otherwise it leaves the work to refreshLook(), which signals a
 * repaint when the snapshot of the rows in sight has changed. The delegate draws each row from the
 * model's roles, and the list is sized to hold all its rows. Nothing here listens to the store, so
 * the owner has to call refresh() after a change.
 */
#include "ui/panels/room_object_model.h"

#include "core/text_compare.h"
#include "editor/editor_store.h"
#include "ui/controls/studio_style.h"
#include "ui/icons/object_icon.h"

#include <QCoreApplication>
#include <QFrame>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(RoomObjectModel)
};
} // namespace

namespace {

// The delegate's rows and the height of the whole list both use this value; if they differed, the
// last rows would be cut off or a gap would stay below them.
constexpr int listRowHeight = 24;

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
        // The ring is inset by 1 so that its 1.2 wide pen stays inside the row.
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(option.palette.color(QPalette::Highlight), 1.2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(row.adjusted(1, 1, -1, -1), 5, 5);
        }
        // The selection is the editor's and comes through the model; the view runs with
        // NoSelection, so its own selected state would say nothing.
        const bool selected = index.data(RoomObjectModel::SelectedRole).toBool();
        const QColor color = selected ? StudioStyle::green() : option.palette.color(QPalette::WindowText);
        const std::string type = index.data(RoomObjectModel::TypeRole).toString().toStdString();
        ObjectIcon::paint(*painter, type, QPointF(row.left() + 4, row.center().y() - 9), 18, color);
        const bool locked = index.data(RoomObjectModel::LockedRole).toBool();
        QFont font = StudioStyle::font(11, selected ? QFont::DemiBold : QFont::Normal);
        painter->setFont(font);
        painter->setPen(color);
        const double left = row.left() + 28;
        // In a row from 0 to 200 the name starts at 28 and gets 154 if locked, ending at 182
        // before the lock at 186, or 168 if not. The minimum of 1 keeps the width positive in a
        // very narrow row.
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
        // Three rows give 3 * 24 + 4 = 76; an empty list still takes the height of one row, 28.
        return {100, std::max(rows, 1) * listRowHeight + 4};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace

QListView* roomObjectList(RoomObjectModel* model, QWidget* parent) {
    auto* list = new FullHeightList(parent);
    list->setAccessibleName(Text::tr("Objekte im Raum"));
    list->setModel(model);
    // A view does not own its delegate, so the list is made its parent and deletes it.
    list->setItemDelegate(new ObjectRowDelegate(list));
    list->setUniformItemSizes(true);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setMouseTracking(true);
    list->viewport()->setAutoFillBackground(false);
    return list;
}

RoomObjectModel::RoomObjectModel(editor::EditorStore* store, QObject* parent)
    : QAbstractListModel(parent), m_store(store) {}

bool RoomObjectModel::matches(const core::PlanObject& object, const QString& search) {
    if (search.isEmpty()) return true;
    return core::localizedContains(object.name() + " " + object.notes(), search.toStdString());
}

void RoomObjectModel::setSearch(QString search) {
    if (search == m_search) return;
    m_search = std::move(search);
    // With the id cleared, neither shortcut in refresh() applies to a room that has an id, so the
    // model resets even if the new search finds the same rows.
    m_roomID.clear(); // force a new row list
    refresh();
}

void RoomObjectModel::refresh() {
    std::vector<std::size_t> rows;
    // Without a store or a room both stay empty, which turns a filled list into an empty one.
    std::string roomID;
    if (m_store && !m_store->project().rooms().empty()) {
        const core::PlanRoom& room = m_store->project().activeRoom();
        roomID = room.id();
        const std::vector<core::PlanObject>& items = room.items();
        // While the room and the number of its objects stay, an unfiltered list only repaints.
        if (m_search.isEmpty() && roomID == m_roomID && items.size() == m_rows.size()) {
            refreshLook();
            return;
        }
        rows.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            if (matches(items[i], m_search)) rows.push_back(i);
    }
    // Positions are compared, not objects: if another object now sits at the same position,
    // refreshLook() notices it by the id in its snapshot.
    if (rows == m_rows && roomID == m_roomID) {
        refreshLook();
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    m_roomID = std::move(roomID);
    // The old snapshot describes rows that are gone; once it is empty, the next refreshLook()
    // signals again.
    m_look.clear();
    endResetModel();
}

void RoomObjectModel::refreshLook() {
    // Rows out of sight are read afresh when they scroll in. The rows in sight repaint only when
    // what they show changed: a drag changes positions on every step, which no row shows.
    if (m_rows.empty()) return;
    auto [first, last] = m_visibleRows ? m_visibleRows() : std::pair{0, int(m_rows.size()) - 1};
    // The callback's range may reach past the list: -1 to 30 with 12 rows becomes 0 to 11, and -1
    // to -1 becomes empty and returns below.
    first = std::max(first, 0);
    last = std::min(last, int(m_rows.size()) - 1);
    if (first > last) return;
    std::vector<RowLook> look;
    look.reserve(std::size_t(last - first + 1));
    for (int row = first; row <= last; ++row) {
        const core::PlanObject* item = object(row);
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

// The pointer leads into the room's own vector, so use it at once and do not keep it across a
// change of the project.
const core::PlanObject* RoomObjectModel::object(int row) const {
    if (!m_store || row < 0 || std::size_t(row) >= m_rows.size() || m_store->project().rooms().empty())
        return nullptr;
    const std::vector<core::PlanObject>& items = m_store->project().activeRoom().items();
    std::size_t position = m_rows[std::size_t(row)];
    // Objects may have been removed since the last refresh(); a position past the end gives null,
    // and data() then returns an empty value.
    return position < items.size() ? &items[position] : nullptr;
}

QVariant RoomObjectModel::data(const QModelIndex& index, int role) const {
    const core::PlanObject* item = object(index.row());
    if (!item) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QString::fromStdString(item->name());
    // The lock is otherwise only a drawn symbol, so a screen reader gets it in words.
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

} // namespace kovela::ui
