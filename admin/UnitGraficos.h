#pragma once
#include "admin/SalesCharts.h"

#include "core/ui/SalonDialog.h"
#include <vector>

class QCategoryAxis;
class QBarSeries;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QValueAxis;

// The sales charts (logic in admin/SalesCharts.h): one bar per cash register number over
// the range "Caixas de" Edit1 "a" Edit2, for the billed sales, the stock exits of a product
// or a professional's sales, drawn in DBChart1 when "&Confirme" (BitBtn4) is pressed. It
// opens on the sales chart of the last eleven cash register numbers. Entering or leaving
// the choice list (ComboBox1) empties the chart until "&Confirme" is pressed again.
class TFormGraficos : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormGraficos(QWidget* parent = nullptr);
    ~TFormGraficos() override;

    void FormShow();           // the default range, then "&Confirme"
    void ComboBox1Enter();     // empties the chart
    void ComboBox1Exit();      // the code field for the chosen chart
    void SpeedButton1Click();  // cash register picker for Edit1
    void SpeedButton2Click();  // ... for Edit2
    void SpeedButton3Click();  // product or professional search for Edit3
    void BitBtn4Click();       // "&Confirme"

    // The bars shown now (none while the chart is empty).
    const std::vector<saleschart::CashTotal>& bars() const { return m_bars; }
    QChart* chart() const { return m_chart; }
    QBarSeries* series() const { return m_series; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeChart();
    void showBars(const QString& title, std::vector<saleschart::CashTotal> bars);
    void pickCash(QLineEdit* field);

    QComboBox* m_choice = nullptr;    // ComboBox1
    QLabel* m_codeLabel = nullptr;    // Label1
    QLineEdit* m_code = nullptr;      // Edit3
    QToolButton* m_codeSearch = nullptr; // SpeedButton3
    QLabel* m_name = nullptr;         // Label4
    QLineEdit* m_first = nullptr;     // Edit1
    QLineEdit* m_last = nullptr;      // Edit2
    QPushButton* m_confirm = nullptr; // BitBtn4
    QChartView* m_view = nullptr;     // DBChart1
    QChart* m_chart = nullptr;
    QBarSeries* m_series = nullptr;   // Series1
    QCategoryAxis* m_axisX = nullptr;
    QValueAxis* m_axisY = nullptr;
    std::vector<saleschart::CashTotal> m_bars;
    bool m_shown = false;
    bool m_inChoice = false; // the focus is in the choice list
};
