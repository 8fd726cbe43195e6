#pragma once
#include "core/ui/SalonDialog.h"

#include <vector>

class QLineEdit;
class QPushButton;

// ".: Imprmir Pagina :.": up to fifteen typed product codes, each printed as a row of four
// labels on TFormEtiqBar3.
class TFormEtiqForm : public TSalonDialog {
    Q_OBJECT
public:
    static constexpr int kLines = 15;
    explicit TFormEtiqForm(QWidget* parent = nullptr);

    const std::vector<QLineEdit*>& lines() const { return m_lines; }
    void BitBtn1Click();  // "Imprimir"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<QLineEdit*> m_lines;  // Edit1 .. Edit15
    QPushButton* m_print = nullptr;   // BitBtn1
};
