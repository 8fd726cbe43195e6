#pragma once
#include <QDialog>

class QLabel;

// The connection-failure window: the user ends the program ("Abortar") or goes on with
// the database of this workstation ("Conectar").
class TFormErro : public QDialog {
    Q_OBJECT
public:
    explicit TFormErro(const QString& addressLine, QWidget* parent = nullptr);
    bool connectChosen() const { return m_connect; }

private:
    bool m_connect = false;
};
