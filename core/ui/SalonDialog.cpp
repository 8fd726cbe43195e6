#include "core/ui/SalonDialog.h"

#include <QKeyEvent>

TSalonDialog::TSalonDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void TSalonDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !m_cancelKey) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
