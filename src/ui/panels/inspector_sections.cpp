// The inspector's widgets, built once, section by section; refresh fills them in.
#include "ui/panels/inspector_panel.h"

#include "editor/editor_store.h"
#include "ui/controls/color_well.h"
#include "ui/controls/divider.h"
#include "ui/controls/native_popup.h"
#include "ui/controls/number_row.h"
#include "ui/controls/studio_style.h"
#include "ui/controls/symbol_view.h"
#include "ui/controls/toggle_switch.h"
#include "ui/icons/object_icon.h"
#include "ui/panels/underlay_list.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <utility>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    // The literals marked in this file name this same context; one marked under another would not
    // be found by Text::tr and would appear untranslated.
    Q_DECLARE_TR_FUNCTIONS(InspectorSections)
};
} // namespace

namespace {

// Makes a new line for each place, because a widget can sit in only one layout.
QWidget* divider(QWidget* parent) {
    return new Divider(Qt::Horizontal, parent);
}

QLabel* sectionTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(StudioStyle::font(11, QFont::DemiBold));
    StudioStyle::markSecondary(label);
    return label;
}

// A section's column of rows, flush with the panel's.
QVBoxLayout* sectionLayout(QWidget* section) {
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    return layout;
}

} // namespace

// Runs once from the constructor and sets the widget members that refresh() and sync() use without
// checking. Both sections are created here and stay alive; switching between object and room only
// changes their visibility.
void InspectorPanel::build() {
    auto* content = new QWidget(this);
    content->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 14, 16, 16);
    layout->setSpacing(10);

    buildHeader(content, layout);
    // List A: the inspected object.
    layout->addWidget(buildObjectSection(content));
    // List B: the active room.
    layout->addWidget(buildRoomSection(content));
    // List C: the objects of the room.
    buildObjectList(content, layout);
    // Takes up the spare height, so the parts stay together at the top when the visible section is
    // short.
    layout->addStretch(1);

    // Comes last because a scroll area expects the widget's layout to be in place when it is
    // handed over. From here on the scroll area owns the content and everything in it.
    setWidget(content);
}

// Both labels stay empty here. The title depends on whether anything is selected, and the count
// appears only from two selected objects on, so refresh() sets them.
void InspectorPanel::buildHeader(QWidget* content, QVBoxLayout* layout) {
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
}

// --- The inspected object ------------------------------------------------------------------------

QWidget* InspectorPanel::buildObjectSection(QWidget* content) {
    // The light section is a child of this widget, so hiding the object section hides the light
    // rows too, whatever their own visibility is.
    m_objectSection = new QWidget(content);
    QVBoxLayout* section = sectionLayout(m_objectSection);
    // The order of the number rows is the order refreshObject fills them in.
    buildObjectIdentity(section);
    buildObjectGeometry(section);
    section->addWidget(buildLightSection(m_objectSection));
    buildObjectLook(section);
    buildObjectActions(section);
    return m_objectSection;
}

void InspectorPanel::buildObjectIdentity(QVBoxLayout* section) {
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    // The type given here is only a start value; refreshObject sets the real one for each
    // inspected object.
    m_icon = new ObjectIcon("custom", 26, m_objectSection);
    // palette() is changed as a copy and then set again, which limits the green to this icon.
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
    // The stretch factor gives the names all the width that the icon leaves free.
    top->addLayout(names, 1);
    section->addLayout(top);

    m_name = new QLineEdit(m_objectSection);
    m_name->setPlaceholderText(Text::tr("Bezeichnung"));
    m_name->setAccessibleName(Text::tr("Bezeichnung"));
    // The name reaches the store only on Return. Text that is typed but not confirmed stays in the
    // field until sync() replaces it.
    connect(m_name, &QLineEdit::returnPressed, this, [this] {
        m_name->setModified(false);
        if (m_store) m_store->setObject("name", core::JSONValue(m_name->text().toStdString()));
    });
    section->addWidget(m_name);
}

// The seven rows made by the two loops must stay first in m_objectRows and keep their order, since
// refreshObject fills indexes 0 to 6 by position. A row inserted here needs its value at the same
// place in that array.
void InspectorPanel::buildObjectGeometry(QVBoxLayout* section) {
    section->addWidget(divider(m_objectSection));
    section->addWidget(sectionTitle(Text::tr("Maße"), m_objectSection));
    for (auto [label, key] : {std::pair{QT_TRANSLATE_NOOP("InspectorSections", "Breite"), "w"},
                              std::pair{QT_TRANSLATE_NOOP("InspectorSections", "Tiefe"), "d"},
                              std::pair{QT_TRANSLATE_NOOP("InspectorSections", "Höhe"), "h"}}) {
        // The action outlives the loop, so it captures its own copy of the key.
        std::string k = key;
        section->addWidget(objectRow(Text::tr(label), QStringLiteral("m"), [this, k](double value) {
            // A size must be greater than zero. An entry of 0 or -2 is dropped without touching
            // the object, while 0.5 is written.
            if (value > 0) setObjectValue(k, value);
        }));
    }
    section->addWidget(divider(m_objectSection));
    section->addWidget(sectionTitle(Text::tr("Position"), m_objectSection));
    // Unlike the sizes, these values may be zero or negative and are passed on as entered.
    for (auto [label, key, unit] :
         {std::tuple{"X", "x", "m"}, std::tuple{"Z", "z", "m"},
          std::tuple{QT_TRANSLATE_NOOP("InspectorSections", "Unterkante"), "y", "m"},
          std::tuple{QT_TRANSLATE_NOOP("InspectorSections", "Drehung"), "rot", "°"}}) {
        std::string k = key;
        // The degree sign takes more than one byte in UTF-8, hence the explicit conversion of the
        // unit.
        section->addWidget(objectRow(Text::tr(label), QString::fromUtf8(unit),
                                     [this, k](double value) { setObjectValue(k, value); }));
    }
    // The eighth row, at index 7, set through its own member because it is not shown for every
    // object. Entries are limited to 0.2 to 2.0 metres: 0.05 is stored as 0.2 and 3 as 2.0.
    m_pole = objectRow(Text::tr("Distanzstange"), QStringLiteral("m"),
                       [this](double value) { setObjectValue("poleHeight", std::clamp(value, 0.2, 2.0)); });
    section->addWidget(m_pole);
}

// Holds the rows for lights only. refreshObject hides the whole section for other objects, and
// within it shows only the angle rows that suit the type.
QWidget* InspectorPanel::buildLightSection(QWidget* parent) {
    m_lightSection = new QWidget(parent);
    QVBoxLayout* light = sectionLayout(m_lightSection);
    light->addWidget(divider(m_lightSection));
    light->addWidget(sectionTitle(Text::tr("Leuchte"), m_lightSection));
    m_lightColor = new ColorWell(Text::tr("Lichtfarbe"), m_lightSection);
    bindColor(m_lightColor, [this](const std::string& hex) {
        if (m_store) m_store->setObject("lightColor", core::JSONValue(hex));
    });
    light->addWidget(m_lightColor);
    // Turns the percentage back into the stored fraction and limits it: 50 becomes 0.5 and 150
    // becomes 1.0. refreshObject multiplies by 100 for display.
    m_level = objectRow(Text::tr("Helligkeit"), QStringLiteral("%"), [this](double value) {
        setObjectValue("lightLevel", std::clamp(value / 100, 0.0, 1.0));
    });
    // Limited to 3 to 130 degrees, so an entry of 1 is stored as 3.
    m_beam = objectRow(Text::tr("Abstrahlwinkel"), QStringLiteral("°"),
                       [this](double value) { setObjectValue("beamAngle", std::clamp(value, 3.0, 130.0)); });
    // Pan is stored as entered, with no limit, whereas tilt below is held between -135 and 135
    // degrees.
    m_pan = objectRow(Text::tr("Pan"), QStringLiteral("°"),
                      [this](double value) { setObjectValue("headPan", value); });
    m_tilt = objectRow(Text::tr("Tilt"), QStringLiteral("°"), [this](double value) {
        setObjectValue("headTilt", std::clamp(value, -135.0, 135.0));
    });
    // The inclination runs from 0 to 70 degrees; an entry of 90 is stored as 70.
    m_spotTilt = objectRow(Text::tr("Neigung"), QStringLiteral("°"), [this](double value) {
        setObjectValue("spotTilt", std::clamp(value, 0.0, 70.0));
    });
    // The rows are created without a parent and get one when the layout takes them. This loop also
    // sets the order in which they appear.
    for (NumberRow* row : {m_level, m_beam, m_pan, m_tilt, m_spotTilt})
        light->addWidget(row);
    return m_lightSection;
}

// Gathers the properties that are not numbers. Colour and switches write to the store as soon as
// they are used, whereas the notes wait for Return.
void InspectorPanel::buildObjectLook(QVBoxLayout* section) {
    section->addWidget(divider(m_objectSection));
    section->addWidget(sectionTitle(Text::tr("Darstellung"), m_objectSection));
    m_color = new ColorWell(Text::tr("Farbe"), m_objectSection);
    // The same action serves the colours tried out in the dialog and the one finally picked;
    // bindColor connects it to both.
    bindColor(m_color, [this](const std::string& hex) {
        if (m_store) m_store->setObject("color", core::JSONValue(hex));
    });
    section->addWidget(m_color);
    m_fixed = new ToggleSwitch(Text::tr("Fester Einbau"), m_objectSection);
    m_fixed->setFont(StudioStyle::font(12));
    connect(m_fixed, &ToggleSwitch::switched, this, [this](bool on) {
        if (m_store) m_store->setObject("fixed", core::JSONValue(on));
    });
    section->addWidget(m_fixed);
    m_locked = new ToggleSwitch(Text::tr("Gesperrt"), m_objectSection);
    m_locked->setFont(StudioStyle::font(12));
    connect(m_locked, &ToggleSwitch::switched, this, [this](bool) {
        // Inverts every selected object's lock, whatever the switch now shows.
        if (m_store) m_store->lockSelection();
    });
    section->addWidget(m_locked);
    // Floor zones only: a standing area counts two visitors per square metre in the venue check.
    m_standing = new ToggleSwitch(Text::tr("Stehplatzfläche"), m_objectSection);
    m_standing->setFont(StudioStyle::font(12));
    connect(m_standing, &ToggleSwitch::switched, this, [this](bool on) {
        if (m_store) m_store->setObject("standing", core::JSONValue(on));
    });
    section->addWidget(m_standing);

    m_notes = new QPlainTextEdit(m_objectSection);
    m_notes->setPlaceholderText(Text::tr("Notiz"));
    m_notes->setAccessibleName(Text::tr("Notiz"));
    // Tab moves on to the next control instead of entering a tab character into the note.
    m_notes->setTabChangesFocus(true);
    // Sends the key presses of the field through eventFilter, which saves the notes on Return.
    // Without it, Return would only add a line.
    m_notes->installEventFilter(this);
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        // Two to five lines tall, following the text.
        const int lines = std::clamp(m_notes->document()->lineCount(), 2, 5);
        const int lineHeight = QFontMetrics(m_notes->font()).lineSpacing();
        // The 12 extra pixels leave room around the text. With a line spacing of 15 pixels, one
        // line of text gives 2 * 15 + 12 = 42 pixels, and eight lines give 5 * 15 + 12 = 87.
        m_notes->setFixedHeight(lines * lineHeight + 12);
    });
    // Sets the height for two lines up front, because the handler above runs only once the text
    // changes.
    m_notes->setFixedHeight(2 * QFontMetrics(m_notes->font()).lineSpacing() + 12);
    section->addWidget(m_notes);

    // Names the object that carries the inspected one. refreshObject fills in the text and hides
    // the row when the object has no support.
    m_supportRow = new QWidget(m_objectSection);
    auto* support = new QHBoxLayout(m_supportRow);
    support->setContentsMargins(0, 0, 0, 0);
    support->setSpacing(5);
    support->addWidget(new SymbolView("link", 11, std::nullopt, m_supportRow));
    m_supportText = new QLabel(m_supportRow);
    m_supportText->setFont(StudioStyle::caption());
    StudioStyle::markSecondary(m_supportText);
    support->addWidget(m_supportText, 1);
    section->addWidget(m_supportRow);
}

void InspectorPanel::buildObjectActions(QVBoxLayout* section) {
    auto* groupRow = new QHBoxLayout;
    // Kept as a member because refreshObject disables it while fewer than two objects are
    // selected. The other two buttons need no later access, so local variables are enough.
    m_group = new QPushButton(Text::tr("Gruppieren"), m_objectSection);
    connect(m_group, &QPushButton::clicked, this, [this] {
        if (m_store) m_store->group();
    });
    auto* ungroup = new QPushButton(Text::tr("Auflösen"), m_objectSection);
    connect(ungroup, &QPushButton::clicked, this, [this] {
        if (m_store) m_store->ungroup();
    });
    groupRow->addWidget(m_group);
    groupRow->addWidget(ungroup);
    section->addLayout(groupRow);

    auto* remove = new QPushButton(Text::tr("Auswahl löschen"), m_objectSection);
    remove->setIcon(StudioStyle::symbolIcon("trash", QColor(0xc6, 0x28, 0x28)));
    // The red text is set on a copy of the button's own palette, so its other colours and the
    // other buttons keep theirs.
    QPalette destructive = remove->palette();
    destructive.setColor(QPalette::ButtonText, QColor(0xd3, 0x2f, 0x2f));
    remove->setPalette(destructive);
    connect(remove, &QPushButton::clicked, this, [this] {
        if (m_store) m_store->deleteSelection();
    });
    section->addWidget(remove);
}

// Creates a row and records it in m_objectRows, where row() searches by label and refreshObject by
// index. The order of the calls is therefore the order of the list. The row has no parent yet, so
// the caller must add it to a layout, which then takes it into the widget tree.
NumberRow* InspectorPanel::objectRow(const QString& label, const QString& unit,
                                     std::function<void(double)> action) {
    auto* row = new NumberRow(label, unit, std::move(action));
    m_objectRows.push_back(row);
    return row;
}

// --- The active room -----------------------------------------------------------------------------

QWidget* InspectorPanel::buildRoomSection(QWidget* content) {
    m_roomSection = new QWidget(content);
    QVBoxLayout* section = sectionLayout(m_roomSection);
    m_roomMenu = new NativePopup(m_roomSection);
    section->addWidget(m_roomMenu);
    m_floorLine = new QLabel(m_roomSection);
    m_floorLine->setFont(StudioStyle::caption());
    StudioStyle::markSecondary(m_floorLine);
    section->addWidget(m_floorLine);
    for (auto [label, key] : {std::pair{QT_TRANSLATE_NOOP("InspectorSections", "Breite"), "w"},
                              std::pair{QT_TRANSLATE_NOOP("InspectorSections", "Tiefe"), "d"},
                              std::pair{QT_TRANSLATE_NOOP("InspectorSections", "Raumhöhe"), "h"}}) {
        std::string k = key;
        // Room rows do not go through objectRow, because they belong in m_roomRows and write to
        // the room instead of the selected objects. As with objects, sizes of zero or less are
        // dropped.
        auto* row = new NumberRow(Text::tr(label), QStringLiteral("m"), [this, k](double value) {
            if (value > 0 && m_store) m_store->setRoomValue(k, core::JSONValue(value));
        });
        // The rows must be added as width, depth, height, since refreshRoom addresses them as 0, 1
        // and 2.
        m_roomRows.push_back(row);
        section->addWidget(row);
    }
    m_shapeMenu = new NativePopup(m_roomSection);
    section->addWidget(m_shapeMenu);
    m_floorColor = new ColorWell(Text::tr("Boden"), m_roomSection);
    bindColor(m_floorColor, [this](const std::string& hex) {
        if (m_store) m_store->setRoomValue("floorColor", core::JSONValue(hex));
    });
    section->addWidget(m_floorColor);
    // The panel refreshes this list from refreshRoom, so it does so only while no object is
    // inspected.
    m_underlays = new UnderlayList(m_store, m_roomSection);
    section->addWidget(m_underlays);

    auto* addRow = new QHBoxLayout;
    auto* addRoom = new QPushButton(Text::tr("Raum"), m_roomSection);
    auto* addFloor = new QPushButton(Text::tr("Geschoss"), m_roomSection);
    addRoom->setIcon(StudioStyle::symbolIcon("plus", palette().color(QPalette::ButtonText)));
    addFloor->setIcon(StudioStyle::symbolIcon("square.3.layers.3d", palette().color(QPalette::ButtonText)));
    // These buttons only call the store. The panel itself catches up through the store's signals
    // and the queued refresh.
    connect(addRoom, &QPushButton::clicked, this, [this] {
        if (m_store) m_store->addRoom();
    });
    connect(addFloor, &QPushButton::clicked, this, [this] {
        if (m_store) m_store->addFloor();
    });
    addRow->addWidget(addRoom);
    addRow->addWidget(addFloor);
    section->addLayout(addRow);
    auto* duplicate = new QPushButton(Text::tr("Raum duplizieren"), m_roomSection);
    duplicate->setFont(StudioStyle::caption());
    connect(duplicate, &QPushButton::clicked, this, [this] {
        if (m_store) m_store->duplicateRoom();
    });
    section->addWidget(duplicate);
    return m_roomSection;
}

// --- The objects of the room ---------------------------------------------------------------------

void InspectorPanel::buildObjectList(QWidget* content, QVBoxLayout* layout) {
    // The list goes straight into the content and not into a section, so it stays visible for an
    // inspected object as well as for the room.
    layout->addWidget(divider(content));
    auto* listTitle = new QLabel(Text::tr("Objekte im Raum"), content);
    listTitle->setFont(StudioStyle::font(12, QFont::DemiBold));
    layout->addWidget(listTitle);
    m_search = new QLineEdit(content);
    m_search->setPlaceholderText(Text::tr("Im Raum suchen …"));
    m_search->setAccessibleName(Text::tr("Im Raum suchen …"));
    layout->addWidget(m_search);
    // The model belongs to the panel and the list view to the content; the view only refers to the
    // model.
    m_model = new RoomObjectModel(m_store, this);
    m_list = roomObjectList(m_model, content);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (!m_store) return;
        const QString id = index.data(RoomObjectModel::IdRole).toString();
        // A row that supplies no identifier gives a null string and is ignored, so clicking it
        // leaves the selection as it is.
        if (!id.isNull()) m_store->select(id.toStdString(), false, false);
    });
    // Forwards activation, for instance by the keyboard, as a click, so that both take the path
    // above.
    connect(m_list, &QListView::activated, m_list, &QListView::clicked);
    // Tells the model which rows can be seen, as first and last row inclusive. It is a callback,
    // so the answer reflects the scroll position at the time of the call.
    m_model->setVisibleRows([this] {
        // The visible region also takes into account what the surrounding scroll area cuts off,
        // which the plain viewport rectangle would not.
        const QRect seen = m_list->viewport()->visibleRegion().boundingRect();
        // A last row below the first stands for an empty range, used while nothing of the list is
        // on screen.
        if (seen.isEmpty()) return std::pair{0, -1};
        const QModelIndex top = m_list->indexAt(seen.topLeft());
        const QModelIndex bottom = m_list->indexAt(QPoint(seen.left(), seen.bottom()));
        // A point below the last row has no index, so the range then ends at the last row: with
        // three rows in a tall view it is 0 to 2. With no rows at all it becomes 0 to -1, the
        // empty range again.
        return std::pair{top.isValid() ? top.row() : 0,
                         bottom.isValid() ? bottom.row() : m_model->rowCount() - 1};
    });
    // A reset can change the number of rows, so the layout is asked to query the list's size
    // again.
    connect(m_model, &QAbstractItemModel::modelReset, m_list, &QWidget::updateGeometry);
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_model->setSearch(text); });
    layout->addWidget(m_list);
}

// Links a colour well to the store's preview, so that its changes lie between beginPreview() and
// endPreview(). A new colour field should be connected through here, with an action that does
// nothing but write the value.
void InspectorPanel::bindColor(ColorWell* well, std::function<void(const std::string&)> apply) {
    // The plan shows each colour while the dialog is open; OK keeps the last as one undo step.
    connect(well, &ColorWell::previewStarted, this, [this] {
        if (m_store) m_store->beginPreview();
    });
    connect(well, &ColorWell::previewed, this, apply);
    connect(well, &ColorWell::picked, this, apply);
    // The flag tells the store whether the dialog was accepted, and with it what becomes of the
    // colours previewed so far.
    connect(well, &ColorWell::previewEnded, this, [this](bool accepted) {
        if (m_store) m_store->endPreview(accepted);
    });
}

} // namespace kovela::ui
