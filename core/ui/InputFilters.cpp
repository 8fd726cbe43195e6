#include "core/ui/InputFilters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

bool IsEnterKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool IsEnterPress(const QEvent* event)
{
    return event->type() == QEvent::KeyPress && IsEnterKey(static_cast<const QKeyEvent*>(event));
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

class UpperCaseFilter : public QObject {
public:
    explicit UpperCaseFilter(QLineEdit* edit) : QObject(edit)
    {
        // Pasted text and text set from code.
        QObject::connect(edit, &QLineEdit::textChanged, this, [edit](const QString& text) {
            const QString upper = text.toUpper();
            if (upper == text)
                return;
            const int pos = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(std::min(pos, static_cast<int>(upper.size())));
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Typed letters arrive already upper case, so textEdited never sees lower case.
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.isEmpty() || text.toUpper() == text || (key->modifiers() & Qt::ControlModifier))
            return false;
        QKeyEvent upper(QEvent::KeyPress, key->key(), key->modifiers(), text.toUpper(), key->isAutoRepeat(),
                        static_cast<ushort>(key->count()));
        QCoreApplication::sendEvent(watched, &upper);
        return true;
    }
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
    edit->installEventFilter(new UpperCaseFilter(edit));
    if (edit->text() != edit->text().toUpper())
        edit->setText(edit->text().toUpper());
}
