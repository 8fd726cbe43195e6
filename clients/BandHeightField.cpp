#include "clients/BandHeightField.h"

#include "clients/MailingLists.h"
#include "core/ui/uMensagem.h"

#include <QEvent>
#include <QLineEdit>

BandHeightField::BandHeightField(QLineEdit* edit, QWidget* window) : QObject(edit), m_edit(edit), m_window(window)
{
    m_edit->setText(mailing::ReadBandHeight());
    m_edit->installEventFilter(this);
}

void BandHeightField::leave()
{
    m_edit->setText(mailing::BandHeightOr100(m_edit->text()));
    QString error;
    if (!mailing::WriteBandHeight(m_edit->text(), &error))
        ShowMessageForm("ATENÇÃO", "Não foi possível gravar o tamanho da etiqueta.\r\n" + error, "1", "", m_window);
}

bool BandHeightField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::FocusOut)
        leave();
    return QObject::eventFilter(watched, event);
}
