#include "core/ui/InputFilters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

bool IsEnterKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool IsEnterPress(const QEvent* event)
{
    return event->type() == QEvent::KeyPress && IsEnterKey(static_cast<const QKeyEvent*>(event));
}

bool IsFieldLeft(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

namespace {

constexpr const char* kEnterButton = "_salonEnterPresses";

// Presses the button a field's Enter is bound to; false when the field has none.
bool PressEnterButton(QObject* field)
{
    auto* button = qobject_cast<QAbstractButton*>(field->property(kEnterButton).value<QObject*>());
    if (!button)
        return false;
    if (button->isEnabled())
        button->click();
    return true;
}

class EnterPressesFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return IsEnterPress(event) && PressEnterButton(watched);
    }
};

// One per window, watching the application's key presses for widgets of that window:
// key events reach the focused field first, so a filter on the window alone would come too
// late for fields that take Enter themselves.
class EnterAsTabFilter : public QObject {
public:
    explicit EnterAsTabFilter(QWidget* window) : QObject(window), m_window(window)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->window() != m_window)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!IsEnterKey(key) || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        QWidget* focus = m_window->focusWidget();
        if (!focus)
            focus = w;
        if (auto* te = qobject_cast<QTextEdit*>(focus); te && !te->isReadOnly())
            return false;
        if (auto* pe = qobject_cast<QPlainTextEdit*>(focus); pe && !pe->isReadOnly())
            return false;
        key->accept();
        if (PressEnterButton(focus))
            return true;
        if (auto* button = qobject_cast<QAbstractButton*>(focus); button && focus->hasFocus()) {
            if (button->isEnabled())
                button->click();
            return true;
        }
        // The window moves the focus on as for Tab.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &tab);
        return true;
    }

private:
    QWidget* m_window;
};

class AmountFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() != ".")
            return false;
        QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, key->modifiers() & ~Qt::KeypadModifier, ",",
                        key->isAutoRepeat(), 1);
        QCoreApplication::sendEvent(watched, &comma);
        return true;
    }
};

// Keeps a field in one letter case, whether typed, pasted or set from code.
class CaseFilter : public QObject {
public:
    CaseFilter(QLineEdit* edit, bool upper) : QObject(edit), m_upper(upper)
    {
        // Pasted text and text set from code.
        QObject::connect(edit, &QLineEdit::textChanged, this, [this, edit](const QString& text) {
            const QString cased = convert(text);
            if (cased == text)
                return;
            const int pos = edit->cursorPosition();
            edit->setText(cased);
            edit->setCursorPosition(std::min(pos, static_cast<int>(cased.size())));
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Typed letters arrive already in the field's case, so textEdited never sees the other.
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.isEmpty() || convert(text) == text || (key->modifiers() & Qt::ControlModifier))
            return false;
        QKeyEvent cased(QEvent::KeyPress, key->key(), key->modifiers(), convert(text), key->isAutoRepeat(),
                        static_cast<ushort>(key->count()));
        QCoreApplication::sendEvent(watched, &cased);
        return true;
    }

private:
    QString convert(const QString& text) const { return m_upper ? text.toUpper() : text.toLower(); }
    bool m_upper;
};

// Enter in one field of a fixed order moves to the next one, or presses the last button.
class EnterOrderFilter : public QObject {
public:
    EnterOrderFilter(QWidget* field, QWidget* next, QAbstractButton* press)
        : QObject(field), m_next(next), m_press(press)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!IsEnterPress(event))
            return false;
        event->accept();
        if (m_next)
            m_next->setFocus(Qt::TabFocusReason);
        else if (m_press && m_press->isEnabled())
            m_press->click();
        return true;
    }

private:
    QPointer<QWidget> m_next;
    QPointer<QAbstractButton> m_press;
};

bool Mark(QObject* o, const char* name)
{
    if (o->property(name).toBool())
        return false;
    o->setProperty(name, true);
    return true;
}

}

void InstallEnterAsTab(QWidget* window)
{
    if (window && Mark(window, "_salonEnterAsTab"))
        new EnterAsTabFilter(window);
}

void SetEnterPresses(QWidget* field, QAbstractButton* button)
{
    if (!field || !button)
        return;
    field->setProperty(kEnterButton, QVariant::fromValue<QObject*>(button));
    // Windows without Enter-as-Tab: the field's own filter.
    if (Mark(field, "_salonEnterPressesFilter"))
        field->installEventFilter(new EnterPressesFilter(field));
}

void InstallAmountFilter(QLineEdit* edit)
{
    if (edit && Mark(edit, "_salonAmount"))
        edit->installEventFilter(new AmountFilter(edit));
}

void InstallUpperCaseFilter(QLineEdit* edit)
{
    if (!edit || !Mark(edit, "_salonUpper"))
        return;
    edit->installEventFilter(new CaseFilter(edit, true));
    if (edit->text() != edit->text().toUpper())
        edit->setText(edit->text().toUpper());
}

void InstallLowerCaseFilter(QLineEdit* edit)
{
    if (!edit || !Mark(edit, "_salonLower"))
        return;
    edit->installEventFilter(new CaseFilter(edit, false));
    if (edit->text() != edit->text().toLower())
        edit->setText(edit->text().toLower());
}

// Selects the part of a date or time field under a click once the click has placed the cursor.
class SelectPartOnClick : public QObject {
public:
    explicit SelectPartOnClick(QDateTimeEdit* edit) : QObject(edit), m_edit(edit) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            QLineEdit* line = m_edit->findChild<QLineEdit*>();
            // The press placed the cursor; a drag made a selection of its own.
            if (line && !line->hasSelectedText())
                m_edit->setSelectedSection(m_edit->currentSection());
        }
        return false;
    }

private:
    QDateTimeEdit* m_edit;
};

void InstallEnterOrder(const QList<QWidget*>& order, QAbstractButton* last)
{
    for (int i = 0; i < order.size(); ++i) {
        QWidget* next = i + 1 < order.size() ? order[i + 1] : nullptr;
        order[i]->installEventFilter(new EnterOrderFilter(order[i], next, next ? nullptr : last));
    }
}

void InstallSelectPartOnClick(QDateTimeEdit* edit)
{
    QLineEdit* line = edit ? edit->findChild<QLineEdit*>() : nullptr;
    if (line && Mark(edit, "_salonSelectPart"))
        line->installEventFilter(new SelectPartOnClick(edit));
}
