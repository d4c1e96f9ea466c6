#include "ui/controls/number_row.h"

#include "core/translation.h"

#include "ui/controls/studio_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace kovela::ui {

namespace {

// The "C" locale for strtod, whatever locale the application set for itself.
locale_t cLocale() {
    // Made on the first call and kept until the program ends, so parse does not create a locale
    // each time.
    static locale_t locale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    return locale;
}

// Commits when the field loses the keyboard focus.
class FocusCommit : public QObject {
public:
    explicit FocusCommit(NumberRow* row) : QObject(row), m_row(row) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) m_row->commit();
        // The event is passed on, so the line edit still does its own work on losing the focus.
        return QObject::eventFilter(watched, event);
    }

private:
    NumberRow* m_row;
};

} // namespace

NumberRow::NumberRow(const QString& label, const QString& unit, Action action, QWidget* parent)
    : QWidget(parent), m_action(std::move(action)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_label = new QLabel(label, this);
    m_label->setFont(StudioStyle::font(12));
    m_field = new QLineEdit(this);
    m_field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_field->setFixedWidth(91);
    m_field->setAccessibleName(label);
    m_label->setBuddy(m_field);
    m_unit = new QLabel(unit, this);
    m_unit->setFont(StudioStyle::caption());
    // The fields line up over the short units; a longer one ("mm/E") widens its own row.
    m_unit->setFixedWidth(std::max(18, m_unit->fontMetrics().horizontalAdvance(unit) + 1));
    m_unit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StudioStyle::markSecondary(m_unit);
    layout->addWidget(m_label);
    layout->addStretch(1);
    layout->addWidget(m_field);
    layout->addWidget(m_unit);
    setFocusProxy(m_field);

    connect(m_field, &QLineEdit::returnPressed, this, &NumberRow::commit);
    m_field->installEventFilter(new FocusCommit(this));
    m_field->setText(displayText(m_value));
}

QString NumberRow::label() const {
    return m_label->text();
}

void NumberRow::setValue(double value) {
    // Equal values keep the text as typed; NaN never equals itself and so always refreshes.
    if (m_shown && value == m_value) return;
    m_shown = true;
    m_value = value;
    m_field->setText(displayText(value));
}

QString NumberRow::displayText(double value) {
    // The decimal separator of the interface's language; typing takes either.
    QString text = QString::fromStdString(core::shownNumber(value, 3));
    if (text.endsWith(QStringLiteral(",000")) || text.endsWith(QStringLiteral(".000"))) text.chop(4);
    return text;
}

// "1,5" gives 1.5, while "1.234,5" becomes "1.234.5", where strtod stops at the second point, and
// is refused.
std::optional<double> NumberRow::parse(const QString& text) {
    QByteArray bytes = text.toUtf8();
    bytes.replace(',', '.');
    // strtod would skip leading spaces by itself, so they are refused beforehand; the test for
    // empty text has to precede front().
    if (bytes.isEmpty() || std::isspace(static_cast<unsigned char>(bytes.front()))) return std::nullopt;
    const char* begin = bytes.constData();
    char* end = nullptr;
    double value = strtod_l(begin, &end, cLocale());
    // The end pointer catches trailing text such as "12 mm" and text without any number; isfinite
    // refuses "inf", "nan" and overflow such as "1e400".
    if (end != begin + bytes.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

void NumberRow::commit() {
    // Committed typing is the project's to undo from here on.
    m_field->setModified(false);
    std::optional<double> number = parse(m_field->text());
    if (!number) {
        m_field->setText(displayText(m_value));
        return;
    }
    if (m_action) m_action(*number);
}

} // namespace kovela::ui
