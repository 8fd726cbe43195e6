#pragma once
#include "core/ui/SalonDialog.h"

class QLabel;

// The connection-failure window: the user ends the program ("Abortar") or goes on with
// the database of this workstation ("Conectar").
class TFormErro : public TSalonDialog {
    Q_OBJECT
public:
    // reason: which failure it was, in the user's words, shown under the first line; advice:
    // what to mend for it (where the refused password is kept), shown under the reason.
    explicit TFormErro(const QString& addressLine, const QString& reason = QString(),
                       const QString& advice = QString(), QWidget* parent = nullptr);
    bool connectChosen() const { return m_connect; }

private:
    bool m_connect = false;
};
