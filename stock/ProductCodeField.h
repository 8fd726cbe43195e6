#pragma once

class QGridLayout;
class QLineEdit;
class QToolButton;
class QWidget;

// The product code and name fields of the stock windows that work on one product.

// Leaving the code field: the code is trimmed; an empty one does nothing. A product on file
// shows its name; otherwise the name is emptied, "Produto Nao Localizado" is said and the
// focus goes back to the code.
void ShowProductOfCode(QLineEdit* code, QLineEdit* name, QWidget* window);

// The search button beside the code: the product chosen in the product search fills both
// fields. reportFailure: whether a database refusal is said or passed over.
void PickProduct(QLineEdit* code, QLineEdit* name, QWidget* window, bool reportFailure);

struct ProductCodeRows {
    QLineEdit* code;
    QToolButton* search;
    QLineEdit* name;
};

// Rows 0 and 1 of `grid`: "Codigo Produto" (Edit1, upper case) with its search button
// (SpeedButton1), and the read-only "Nome" (Edit2) over `nameSpan` columns.
ProductCodeRows AddProductCodeRows(QGridLayout* grid, QWidget* parent, int nameSpan);
