/*
 * Keeps the PDF export choices and the planner's name in QSettings and turns them back into a
 * PlanPdfOptions. `remember` writes the choices as plain text and `remembered` reads them back on
 * top of the struct's defaults, so a damaged entry costs one choice and not the whole set. The
 * planner's name has its own key and its own pair of functions. `forProject` comes last, adding
 * the planner and the project's version name to options that are already filled.
 */
#include "editor/pdf_export_settings.h"

#include <algorithm>

namespace kovela::editor::PdfExportSettings {

namespace {

const QString paperKey = QStringLiteral("pdfExport/paper");
const QString landscapeKey = QStringLiteral("pdfExport/landscape");
const QString scaleKey = QStringLiteral("pdfExport/scale");
const QString perFloorKey = QStringLiteral("pdfExport/perFloor");
const QString labelsKey = QStringLiteral("pdfExport/labels");
const QString materialListKey = QStringLiteral("pdfExport/materialList");
const QString plannerKey = QStringLiteral("planner");

// A stored flag; anything but a clear true or false keeps the default.
bool flag(const QSettings& settings, const QString& key, bool fallback) {
    // A value stored as a real bool converts to the same two words, so both forms are read; "1" or
    // "TRUE" gives the fallback.
    QVariant value = settings.value(key);
    if (!value.isValid()) return fallback;
    QString text = value.toString();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return fallback;
}

} // namespace

const std::vector<int>& fixedScales() {
    // `remembered` checks a stored denominator against this list, so removing an entry also drops
    // that stored choice.
    static const std::vector<int> scales{20, 25, 50, 75, 100, 200, 250, 500, 1000};
    return scales;
}

PlanPdfOptions remembered(const QSettings& settings) {
    PlanPdfOptions options;
    if (auto paper = Exports::paperSizeFromText(settings.value(paperKey).toString().toStdString()))
        options.paper = *paper;
    options.landscape = flag(settings, landscapeKey, options.landscape);
    // "standard", "auto" or a denominator of the list.
    QString scale = settings.value(scaleKey).toString();
    // "standard" has no branch of its own: like a missing value it fails `toInt`, and the default
    // mode stays. "50" gives Fixed at 1:50, while "60" is a number but not in the list and changes
    // nothing.
    if (scale == QLatin1String("auto")) {
        options.scaleMode = PlanScaleMode::Automatic;
    } else {
        bool ok = false;
        int n = scale.toInt(&ok);
        if (ok && std::ranges::find(fixedScales(), n) != fixedScales().end()) {
            options.scaleMode = PlanScaleMode::Fixed;
            options.scale = n;
        }
    }
    options.perFloor = flag(settings, perFloorKey, options.perFloor);
    options.labels = flag(settings, labelsKey, options.labels);
    options.materialList = flag(settings, materialListKey, options.materialList);
    return options;
}

void remember(QSettings& settings, const PlanPdfOptions& options) {
    settings.setValue(paperKey, QString::fromStdString(Exports::text(options.paper)));
    settings.setValue(landscapeKey, options.landscape ? "true" : "false");
    // The denominator is stored only in Fixed mode; the other modes overwrite it with their word.
    switch (options.scaleMode) {
    case PlanScaleMode::Standard:
        settings.setValue(scaleKey, "standard");
        break;
    case PlanScaleMode::Automatic:
        settings.setValue(scaleKey, "auto");
        break;
    case PlanScaleMode::Fixed:
        settings.setValue(scaleKey, QString::number(options.scale));
        break;
    }
    settings.setValue(perFloorKey, options.perFloor ? "true" : "false");
    settings.setValue(labelsKey, options.labels ? "true" : "false");
    settings.setValue(materialListKey, options.materialList ? "true" : "false");
}

std::string planner(const QSettings& settings) {
    return settings.value(plannerKey).toString().trimmed().toStdString();
}

void setPlanner(QSettings& settings, const std::string& name) {
    QString trimmed = QString::fromStdString(name).trimmed();
    // A blank name removes the key, and `planner` then returns an empty string.
    if (trimmed.isEmpty())
        settings.remove(plannerKey);
    else
        settings.setValue(plannerKey, trimmed);
}

PlanPdfOptions forProject(PlanPdfOptions options, const QSettings& settings, const core::Project& project) {
    // Both fields are overwritten, whatever the caller had put in them.
    options.planner = planner(settings);
    // A named version carries its name; a project restored from one keeps it.
    options.versionName = project.raw().text("nativeVersionName", "");
    return options;
}

} // namespace kovela::editor::PdfExportSettings
