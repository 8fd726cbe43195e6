#pragma once
#include "core/data/QueryRows.h"
#include "core/ui/ThemedForm.h"

class QLabel;
class QTabWidget;
class QTableView;
class QueryRowsModel;
class TQRExpBarChart;

// Service compositions manager (logic in stock/Compositions.h): the list of compositions
// and, on the second sheet, the items of the current one with their cost total.
class TfrmComposicoes : public TThemedForm {
    Q_OBJECT
public:
    explicit TfrmComposicoes(QWidget* parent = nullptr);
    ~TfrmComposicoes() override;

    void SpeedButtonColor11Click(); // "Novo" composition
    void SpeedButtonColor13Click(); // "Alterar"
    void SpeedButtonColor12Click(); // "Excluir" composition
    void SpeedButtonColor16Click(); // "Novo" item
    void SpeedButtonColor17Click(); // "Excluir" item
    void GridKitsDblClick();
    void tsItensEnter();
    void dsKitsDataChange();
    void SpeedButton2Click();       // close button of the title band

    QueryRows& kits() { return m_kits; }
    QueryRows& items() { return m_items; }
    // The current composition's row, -1 when the list is empty.
    int currentKit() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reopenKits();
    void fitKits();
    void reopenItems();
    void computeCost();
    QString kitText(const char* column) const;
    void report(const QString& what, const DatabaseError& e);

    QueryRows m_kits;
    QueryRows m_items;
    QueryRowsModel* m_kitsModel = nullptr;
    QueryRowsModel* m_itemsModel = nullptr;
    QTabWidget* m_pages = nullptr;
    QTableView* m_gridKits = nullptr;
    QTableView* m_gridItems = nullptr;
    QLabel* m_header = nullptr; // Label1
    QLabel* m_cost = nullptr;   // Label2
    TQRExpBarChart* m_chart = nullptr;
};

// Launcher: creates the window, shows it modally and frees it.
void OpenFrmComposicoes(QWidget* parent);
