#pragma once
#include "core/ui/ThemedForm.h"

class QLabel;
class QLineEdit;

// Adds one item (a product and its quantity) to a composition whose code the caller sets.
class TFormCompCadItens : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormCompCadItens(QWidget* parent = nullptr);

    void setCompositionCode(const QString& code);
    QString compositionCode() const;

    void SpeedButtonColor1Click();  // "Localizar"
    void SpeedButtonColor14Click(); // "Confirme "
    void Edit1Exit();               // leaving the product code field

    bool saved() const { return m_saved; }

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_code = nullptr;     // Edit1
    QLabel* m_product = nullptr;     // LabelProduto
    QLineEdit* m_quantity = nullptr; // Edit2
    QLabel* m_kit = nullptr;         // LabelKit
    bool m_closing = false;
    bool m_saved = false;
};
