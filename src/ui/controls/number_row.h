#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;

namespace kovela::ui {

// A labelled number field with its unit. It shows a value from outside and hands a typed number
// to its action when the user commits it with Return or by leaving the field.
class NumberRow : public QWidget {
    Q_OBJECT

public:
    using Action = std::function<void(double)>;

    NumberRow(const QString& label, const QString& unit, Action action, QWidget* parent = nullptr);

    double value() const { return m_value; }
    // Shows the value; the field's text follows whenever the value changes.
    void setValue(double value);
    void setAction(Action action) { m_action = std::move(action); }
    QString label() const;
    QLineEdit* field() const { return m_field; }

    // "%.3f", the point made a comma and every ",000" removed: 2 → "2", 1.5 → "1,500".
    static QString displayText(double value);
    // The typed text with commas read as points, as strtod reads it in the C locale: the whole
    // text must be a finite number without leading spaces.
    static std::optional<double> parse(const QString& text);

    // Reads the field and calls the action with a valid number, or restores the text.
    void commit();

private:
    QLabel* m_label;
    QLineEdit* m_field;
    QLabel* m_unit;
    Action m_action;
    double m_value = 0;
    bool m_shown = false;
};

} // namespace kovela::ui
