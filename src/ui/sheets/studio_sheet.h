#pragma once

#include "core/view_mode.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

// The frame of every sheet over a project window: title, subtitle and close button above the page
// of its kind.
class StudioSheet : public QWidget {
    Q_OBJECT

public:
    StudioSheet(editor::EditorStore& store, core::SheetKind kind, QWidget* parent = nullptr);

    static QString title(core::SheetKind kind);
    static QString subtitle(core::SheetKind kind);

    core::SheetKind kind() const { return m_kind; }
    QWidget* page() const { return m_page; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    QAbstractButton* closeButton() const { return m_close; }

    QSize sizeHint() const override { return {800, 620}; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<editor::EditorStore> m_store;
    core::SheetKind m_kind;
    QLabel* m_title;
    QLabel* m_subtitle;
    QAbstractButton* m_close;
    QWidget* m_page;
};

// The local drafts: an empty project, a file, or one of the drafts in the storage folder.
class ProjectList : public QWidget {
    Q_OBJECT

public:
    explicit ProjectList(editor::EditorStore& store, QWidget* parent = nullptr);
    QPushButton* emptyButton() const { return m_empty; }
    QPushButton* openButton() const { return m_open; }
    const std::vector<QPushButton*>& rows() const { return m_rows; }

private:
    QPointer<editor::EditorStore> m_store;
    QPushButton* m_empty;
    QPushButton* m_open;
    std::vector<QPushButton*> m_rows;
};

// The help page: first steps, keys, the version and the change log.
class HelpPage : public QWidget {
    Q_OBJECT

public:
    explicit HelpPage(QWidget* parent = nullptr);
    QPushButton* changelogButton() const { return m_changelog; }
    QLabel* changelogMessage() const { return m_changelogMessage; }

    // Built on each call: the texts follow the language of the moment.
    static QString steps();
    static QString keys();

private:
    QPushButton* m_changelog;
    QLabel* m_changelogMessage;
};

// Registers the sheet of every kind with the window's sheet host. Idempotent.
void registerSheets();

} // namespace kovela::ui
