#pragma once

#include "editor/editor_store.h"

#include <QSettings>
#include <QTemporaryDir>

// A store on a project, with its preferences in a temporary folder of its own.
struct Editor {
    explicit Editor(kovela::core::Project project)
        : settings(dir.filePath("prefs.ini"), QSettings::IniFormat),
          store(std::move(project), kovela::editor::EditorStore::Environment{{}, &settings, {}}) {}
    QTemporaryDir dir;
    QSettings settings;
    kovela::editor::EditorStore store;
};
