/*
 * Shows the project templates as a two-column grid of clickable cards. Each card holds a preview
 * that paints a rendered picture if it has one and otherwise draws the plan itself, so the gallery
 * is usable before any rendering is done. While building the grid, the gallery takes pictures from
 * the thumbnail cache or requests them; finished ones come back by signal with the card's index. A
 * click has the store create a project from the template and then closes the sheet.
 */
#include "ui/sheets/template_gallery.h"

#include "editor/language.h"

#include "editor/app_resources.h"
#include "editor/editor_store.h"
#include "ui/controls/studio_style.h"
#include "ui/sheets/sheet_widgets.h"
#include "ui/sheets/template_thumbnails.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(TemplateGallery)
};
} // namespace

TemplatePreview::TemplatePreview(core::Project plan, QWidget* parent)
    : QWidget(parent), m_plan(std::move(plan)) {
    setFixedHeight(140);
    // The preview covers much of the card, so it lets mouse events through; otherwise clicking the
    // picture would not press the card.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TemplatePreview::setImage(QImage image) {
    m_image = std::move(image);
    update();
}

void TemplatePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 9, 9);
    painter.setClipPath(clip);
    if (!m_image.isNull()) {
        // Filled edge to edge, the middle kept.
        QSizeF scaled = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        // Expanding makes one side fit and the other overhang, and the offset halves the overhang.
        // In a widget of 300 by 140, a picture of 700 by 280 is scaled by 0.5 to 350 by 140 and
        // starts at x = -25, so 25 pixels are cut off left and right by the clip path.
        QRectF target(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
        painter.drawImage(target, m_image);
        return;
    }
    // With no picture yet, a faint tint of the text colour forms the ground, which suits both
    // light and dark palettes.
    QColor ground = palette().color(QPalette::WindowText);
    ground.setAlphaF(0.04f);
    painter.fillRect(rect(), ground);
    TemplateThumbnails::paintPlan(painter, QRectF(rect()), m_plan);
}

TemplateCard::TemplateCard(const core::JSONValue& templateValue, core::Project plan, QWidget* parent)
    : QAbstractButton(parent) {
    const QString name = QString::fromStdString(editor::shownName(templateValue["name"].string()));
    const QString description =
        QString::fromStdString(editor::shownName(templateValue["description"].string()));
    setAccessibleName(name);
    setAccessibleDescription(description);
    setToolTip(description);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(9);
    m_preview = new TemplatePreview(std::move(plan), this);
    layout->addWidget(m_preview);
    QLabel* title = sheetLabel(name, 13, QFont::DemiBold, this);
    QLabel* text = noteLabel(description, this);
    QLabel* link = sheetLabel(Text::tr("Vorlage öffnen →"), 10, QFont::Medium, this);
    StudioStyle::markAccent(link);
    for (QLabel* label : {title, text, link}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(label);
    }
    layout->addStretch(1);
}

// The card has no button text or icon to measure, so its size comes from the layout of its
// children.
QSize TemplateCard::sizeHint() const {
    return layout()->sizeHint();
}

void TemplateCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(isDown() ? 0.16f : 0.10f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(StudioStyle::green(), 2));
        // A pen two wide reaches one pixel to each side of its line. Moving the rectangle in by
        // one keeps the whole ring inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    }
}

TemplateGallery::TemplateGallery(editor::EditorStore& store, QWidget* parent)
    : QWidget(parent), m_store(&store), m_thumbnails(new TemplateThumbnails(this)) {
    setAccessibleName(Text::tr("Projektvorlagen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(16);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, 10);
    grid->setColumnMinimumWidth(1, 10);
    layout->addWidget(sheetScrollArea(content, this));

    std::vector<std::string> keys;
    const std::vector<Entry>& list = entries();
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto* card = new TemplateCard(list[i].value, list[i].plan, content);
        grid->addWidget(card, int(i / 2), int(i % 2));
        const core::JSONValue value = list[i].value;
        // The template is copied into the handler. Creating the project may end this page, so
        // after that call only the local pointer is used, never a member.
        connect(card, &QAbstractButton::clicked, this, [this, value] {
            QPointer<editor::EditorStore> store = m_store;
            if (!store) return;
            store->createTemplate(value);
            if (store) store->setSheet(std::nullopt);
        });
        m_cards.push_back(card);
        // The key is collected even when the picture is already cached, because the pruning below
        // deletes whatever is not in the list.
        const std::string key = TemplateThumbnails::cacheKey(list[i].value);
        keys.push_back(key);
        QImage image = TemplateThumbnails::cached(key);
        if (!image.isNull())
            card->preview()->setImage(std::move(image));
        else
            m_thumbnails->request(int(i), key, list[i].plan);
    }
    // The first row below the cards takes the spare height, so the cards stay at the top. Five
    // templates fill rows 0 to 2 and (5 + 1) / 2 gives row 3; four fill rows 0 and 1 and give row
    // 2.
    grid->setRowStretch(int((list.size() + 1) / 2), 1);
    // Must follow the loop: with a partial list, pictures still in use would be removed.
    TemplateThumbnails::prune(keys);
    // The index is the one given to request() and equals the position in m_cards, so cards must
    // stay in the order of the entries.
    connect(m_thumbnails, &TemplateThumbnails::ready, this, [this](int index, const QImage& image) {
        if (index >= 0 && std::size_t(index) < m_cards.size())
            m_cards[std::size_t(index)]->preview()->setImage(image);
    });
}

} // namespace kovela::ui
