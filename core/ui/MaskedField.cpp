#include "core/ui/MaskedField.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

constexpr const char* kInstalled = "_salonMaskStartsOnClick";

// Nothing typed yet: only the mask's separators and blanks.
bool NothingTyped(const QLineEdit* edit)
{
    for (const QChar c : edit->text())
        if (c.isLetterOrNumber())
            return false;
    return true;
}

class StartAtFirstPlaceOnClick : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // After the field's own handling of the press, which placed the cursor under the mouse.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            auto* edit = static_cast<QLineEdit*>(watched);
            if (NothingTyped(edit))
                edit->setCursorPosition(0);
        }
        return false;
    }
};

} // namespace

void SetDateMask(QLineEdit* edit)
{
    edit->setInputMask(QStringLiteral("99/99/99;_"));
    if (edit->property(kInstalled).toBool())
        return;
    edit->setProperty(kInstalled, true);
    edit->installEventFilter(new StartAtFirstPlaceOnClick(edit));
}
