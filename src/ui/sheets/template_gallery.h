#pragma once

#include "core/json_value.h"
#include "core/project.h"
#include "editor/app_resources.h"

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

class TemplateThumbnails;

// The picture of a template's plan: its rendered thumbnail, or the plan drawn from above until
// there is one. Clipped to a rounded rectangle of radius 9.
class TemplatePreview : public QWidget {
    Q_OBJECT

public:
    TemplatePreview(core::Project plan, QWidget* parent = nullptr);
    void setImage(QImage image);
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    core::Project m_plan;
    QImage m_image;
};

// One template as a card: picture, name, description and "Vorlage öffnen →".
class TemplateCard : public QAbstractButton {
    Q_OBJECT

public:
    TemplateCard(const core::JSONValue& templateValue, core::Project plan, QWidget* parent = nullptr);
    TemplatePreview* preview() const { return m_preview; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TemplatePreview* m_preview;
};

// The template gallery: a two-column grid of the templates that decode.
class TemplateGallery : public QWidget {
    Q_OBJECT

public:
    explicit TemplateGallery(editor::EditorStore& store, QWidget* parent = nullptr);

    // The templates that decode, in list order, with their plans.
    using Entry = editor::AppResources::ProjectTemplate;
    static const std::vector<Entry>& entries() { return editor::AppResources::usableTemplates(); }

    const std::vector<TemplateCard*>& cards() const { return m_cards; }
    TemplateThumbnails* thumbnails() const { return m_thumbnails; }

private:
    QPointer<editor::EditorStore> m_store;
    std::vector<TemplateCard*> m_cards;
    TemplateThumbnails* m_thumbnails;
};

} // namespace kovela::ui
