#pragma once

#include "editor_store.h"

#include <QSettings>
#include <QTemporaryDir>

// A store on a project, with its preferences in a temporary folder of its own.
struct Editor {
    explicit Editor(kovela::Project project)
        : settings(dir.filePath("prefs.ini"), QSettings::IniFormat),
          store(std::move(project), kovela::EditorStore::Environment{{}, &settings, {}}) {}
    QTemporaryDir dir;
    QSettings settings;
    kovela::EditorStore store;
};
