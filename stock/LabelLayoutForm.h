#pragma once
#include "core/ui/SalonDialog.h"

#include <QStringList>
#include <vector>

class QLineEdit;

// The label layout windows: one whole number per line of a sheet's layout file, shown in
// the window's own order; "Confirmar" writes them all, "Retornar" leaves, "Restaurar
// Padrão" puts the defaults back into the fields (the file is written only on
// "Confirmar"). The fields are Edit1, Edit2, ... top to bottom.
class TLabelLayoutForm : public TSalonDialog {
    Q_OBJECT
public:
    struct FieldDef {
        QString label;
        int line;  // line of the file
    };

    // The field of a file line.
    QLineEdit* fieldOfLine(int line) const;
    const std::vector<QLineEdit*>& fields() const { return m_fields; }

    void Confirmar();
    void Retornar();
    void RestaurarPadrao();

protected:
    TLabelLayoutForm(QWidget* parent, const QString& caption, const QString& header, std::vector<FieldDef> defs,
                     QString path, QStringList defaults);

private:
    void showValues(const QStringList& lineValues);

    std::vector<FieldDef> m_defs;
    std::vector<QLineEdit*> m_fields;
    QString m_path;
    QStringList m_defaults;
};
