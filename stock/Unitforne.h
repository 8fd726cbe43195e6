#pragma once
#include "core/ui/ThemedForm.h"
#include "stock/Suppliers.h"

#include <QList>

class QLineEdit;

// "CADASTRO DE FORNECEDOR": one supplier at a time, found or created by its code (logic in
// stock/Suppliers.h).
class TFormForne : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormForne(QWidget* parent = nullptr);
    ~TFormForne() override;

    void SpeedButtonColor11Click();  // "Novo"
    void SpeedButtonColor12Click();  // "Excluir"
    void SpeedButtonColor13Click();  // "Localizar"
    void SpeedButtonColor14Click();  // "Confirme "
    void Edit1Exit();                // leaving the code field

    suppliers::SupplierFile& file() { return m_file; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRow();
    void apply(const suppliers::CodeStep& step);
    QStringList typedValues() const;

    suppliers::SupplierFile m_file;
    QObject* m_entered = nullptr;
    QLineEdit* Edit1 = nullptr;      // code
    QList<QLineEdit*> m_fields;      // DBEdit1.. in column order
};

// Launcher: creates the window, shows it modally and frees it.
void OpenFormForne(QWidget* parent);
