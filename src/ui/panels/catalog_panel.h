#pragma once

#include "core/catalog.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPointer>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

class ActionButton;
class NativePopup;

// The visible catalogue entries as rows of a list.
class CatalogListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { TypeRole = Qt::UserRole + 1, SizeTextRole, FavoriteRole, PendingRole };

    explicit CatalogListModel(editor::EditorStore* store, QObject* parent = nullptr);

    void setEntries(std::vector<core::CatalogEntry> entries);
    const std::vector<core::CatalogEntry>& entries() const { return m_entries; }
    // The pending entry or the favourites changed: the rows look different.
    void refreshLook();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // "%.2f × %.2f × %.2f m" of width, depth and height.
    static QString sizeText(const core::CatalogEntry& entry);

private:
    QPointer<editor::EditorStore> m_store;
    std::vector<core::CatalogEntry> m_entries;
};

// The list of entries: a click on a row arms it for placement, a click on its star marks it.
class CatalogListView : public QListView {
    Q_OBJECT

public:
    explicit CatalogListView(QWidget* parent = nullptr);

    // The star of a row, in viewport coordinates.
    QRect starRect(const QModelIndex& index) const;

signals:
    void entryChosen(const QModelIndex& index);
    void starClicked(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QPersistentModelIndex m_pressed;
};

// The left-hand catalogue: filters, the entry list and the templates button.
class CatalogPanel : public QWidget {
    Q_OBJECT

public:
    explicit CatalogPanel(editor::EditorStore* store, QWidget* parent = nullptr);

    // "Alle", the seven categories, "Favoriten".
    static const std::vector<QString>& categories();

    QLineEdit* searchField() const { return m_search; }
    ActionButton* clearButton() const { return m_clear; }
    QList<QAbstractButton*> chips() const { return m_chips; }
    NativePopup* groupPopup() const { return m_group; }
    QLabel* countLabel() const { return m_count; }
    QPushButton* resetButton() const { return m_reset; }
    QLabel* emptyLabel() const { return m_emptyText; }
    CatalogListView* list() const { return m_list; }
    CatalogListModel* model() const { return m_model; }
    QAbstractButton* templatesButton() const { return m_templates; }

public slots:
    void refresh();

private:
    QPointer<editor::EditorStore> m_store;
    QLineEdit* m_search;
    ActionButton* m_clear;
    QList<QAbstractButton*> m_chips;
    NativePopup* m_group;
    QLabel* m_count;
    QPushButton* m_reset;
    QStackedWidget* m_body;
    QLabel* m_emptyText;
    CatalogListView* m_list;
    CatalogListModel* m_model;
    QAbstractButton* m_templates;
};

} // namespace kovela::ui
